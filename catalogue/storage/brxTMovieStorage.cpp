/*
 * Builds a movie's folder and file name by replacing tokens in the user's templates one group
 * after another. CalcPath changes no member itself and frames its work with BeginPath and
 * FinishPath. CalcFileName takes a new time stamp and can move the counters, so it belongs to one
 * call per stored movie.
 */
#include "catalogue/storage/brxTMovieStorage.h"

namespace {

const QLatin1String ExtensionToken("@EXT");
const QLatin1String IntervalToken("@INT");
const QLatin1String MainCounterToken("@MCT");
constexpr int MainCounterDigits = 6; // movies keep six digits whatever the image setting says

} // namespace

QString brxTMovieStorage::CalcPath(const QString &ATemplate, const QString &AExtension)
{
    QString path = BeginPath(ATemplate);
    if (FIsIntervalometer) {
        // The interval folder goes in front of the extension folder, or at the end when the
        // template has no extension token. Its value brings its own slash: "M" becomes "M@INT",
        // then "M/INT_" and the start time.
        if (brxTTokenExpander::Present(path, ExtensionToken))
            brxTTokenExpander::Replace(path, ExtensionToken,
                                       IntervalToken + QLatin1Char('/') + ExtensionToken);
        else
            path += IntervalToken;
        const delphi::TDateTime started = FIntStarted;
        brxTTokenExpander::Expand(path, {{IntervalToken, [started] {
                                              return QStringLiteral("/INT_") +
                                                     delphi::FormatDateTime(QStringLiteral("YYYYMMDDHHNNSS"),
                                                                            started);
                                          }}});
    }
    // The extension comes last because the step above still looks for its token and may write it
    // anew.
    brxTTokenExpander::Expand(path, {{ExtensionToken, [&AExtension] { return AExtension; }}});
    return FinishPath(path);
}

QString brxTMovieStorage::CalcFileName(const QString &ATemplate)
{
    FTimeStamp = Now();
    // Both date tokens share this one stamp, so they agree within a name; @DT1 only adds the
    // milliseconds.
    const delphi::TDateTime stamp = FTimeStamp;
    QString name = ATemplate;
    brxTTokenExpander::Expand(
        name, {{QStringLiteral("@DT1"),
                [stamp] { return delphi::FormatDateTime(QStringLiteral("YYMMDDHHNNSSZZZ"), stamp); }},
               {QStringLiteral("@DT2"),
                [stamp] { return delphi::FormatDateTime(QStringLiteral("YYMMDDHHNNSS"), stamp); }}});
    ExpandBatchCounter(name, [](int &ACounter) { ++ACounter; });
    brxTTokenExpander::Expand(name, BatchTokens());
    // The counter moves only when the template uses it, and after its value is taken: at 7 the
    // name gets 7 and 8 is left for the next movie.
    if (brxTTokenExpander::Present(name, MainCounterToken)) {
        brxTTokenExpander::Replace(name, MainCounterToken, CounterText(FCounterMain, MainCounterDigits));
        ++FCounterMain;
    }
    return name;
}

bool brxTMovieStorage::WriteMetadata(const QString &, const QString &)
{
    FLastError.clear();
    return true;
}
