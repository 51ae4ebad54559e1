// statebuild STATE.TST OUTPUT.CPP
// Reads the GUI state rules of a "State.tst" and writes the rule table source that the
// program compiles, exactly as the state designer's Build does.
#include "foundation/guistate/BRXTGuiStorage.h"
#include "foundation/guistate/brxTStateManagerBuilder.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: statebuild STATE.TST OUTPUT.CPP\n");
        return 2;
    }
    BRXTGuiStorage storage;
    if (!storage.Load(args.at(1))) {
        std::fprintf(stderr, "statebuild: cannot read %s\n", qPrintable(args.at(1)));
        return 1;
    }
    QString error;
    if (!brxTStateManagerBuilder::Build(storage, args.at(2), &error)) {
        std::fprintf(stderr, "statebuild: cannot write %s: %s\n", qPrintable(args.at(2)), qPrintable(error));
        return 1;
    }
    std::printf("statebuild: %d rule lines from %s written to %s\n", static_cast<int>(storage.Entries().size()),
                qPrintable(args.at(1)), qPrintable(args.at(2)));
    return 0;
}
