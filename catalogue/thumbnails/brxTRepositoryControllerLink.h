#pragma once

#include <QString>

// What the repository asks of a thumbnail controller when baked items come back. The
// controllers implement it; the repository keeps a list of them but never owns one.
class brxTRepositoryControllerLink
{
public:
    virtual ~brxTRepositoryControllerLink() = default;

    // The folder the controller shows.
    virtual QString ControllerPath() const = 0;
    // Refreshes the query; the controller bundles calls that come close together.
    virtual void RefreshQuery() = 0;
    // Refreshes the query and moves to the row.
    virtual void RefreshQueryAndGoto(int AId) = 0;
    // Refreshes the query at once.
    virtual void RefreshQueryImmediate() = 0;
};
