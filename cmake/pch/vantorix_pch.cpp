// Gives the precompiled-header targets a file to compile; it holds nothing.
