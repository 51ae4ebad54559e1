#pragma once

#include "foundation/app/brxTAppContext.h"

// The program's addresses on the web, kept in this one place: the maker's site, and per
// edition the help knowledge base, the support page and the tutorial videos.
namespace brxWebAddresses {

inline constexpr const char *MakerSite = "https://www.vantorix.com/";

struct TEdition
{
    int FContext;               // the application context of the edition
    const char *FKnowledgeBase; // folder of the help pages, ending in "/"
    const char *FSupportPage;   // full address
    const char *FTutorialsPage; // full address
};

inline constexpr TEdition Editions[] = {
    {brxTAppContext::ContextNikon, "https://www.vantorix.com/knowledgebase/vantorix-nikon/",
     "https://www.vantorix.com/support/vantorix-nikon/",
     "https://www.vantorix.com/tutorials/vantorix-nikon/"},
    {brxTAppContext::ContextCanon, "https://www.vantorix.com/knowledgebase/vantorix-canon/",
     "https://www.vantorix.com/support/vantorix-canon/",
     "https://www.vantorix.com/tutorials/vantorix-canon/"},
};

} // namespace brxWebAddresses
