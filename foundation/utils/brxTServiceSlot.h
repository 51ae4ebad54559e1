#pragma once

#include <memory>

// The one replaceable instance of a service that reaches outside the program (dialogs, the
// web browser): the program's own TDefault until another is installed, as tests do to
// answer in the user's place. Main thread only.
template <class TService, class TDefault> class brxTServiceSlot
{
public:
    static TService &Get()
    {
        std::unique_ptr<TService> &service = Slot();
        if (!service)
            service = std::make_unique<TDefault>();
        return *service;
    }

    // Installs AService and hands back the one it replaces; none restores TDefault.
    static std::unique_ptr<TService> Install(std::unique_ptr<TService> AService)
    {
        std::unique_ptr<TService> previous = std::move(Slot());
        Slot() = std::move(AService);
        return previous;
    }

private:
    static std::unique_ptr<TService> &Slot()
    {
        static std::unique_ptr<TService> service;
        return service;
    }
};
