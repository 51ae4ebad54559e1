#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QOpenGLShaderProgram;

// The shader component of the GPU display: it carries the vertex and fragment program
// texts, builds them into a program in the current OpenGL context, and reports a failed
// build as text lines instead of raising anything, so a display on a machine without
// GLSL 1.40 logs why and keeps running.
class brxTGLLVShader : public QObject
{
    Q_OBJECT

public:
    // Called each time the program is applied to a draw, with the program bound.
    using TApplyEvent = std::function<void(QOpenGLShaderProgram &AProgram)>;

    explicit brxTGLLVShader(QObject *AOwner = nullptr);
    ~brxTGLLVShader() override;

    QStringList VertexProgram() const { return FVertexProgram; }
    void SetVertexProgram(const QStringList &ALines) { FVertexProgram = ALines; }
    QStringList FragmentProgram() const { return FFragmentProgram; }
    void SetFragmentProgram(const QStringList &ALines) { FFragmentProgram = ALines; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool AEnabled) { FEnabled = AEnabled; }
    void SetOnApplyEx(TApplyEvent AEvent) { FOnApplyEx = std::move(AEvent); }

    // Builds the program in the current context (dropping one built before). False, with
    // the failure reported through OnErrorEvent, when a stage does not compile or link.
    bool Initialize();
    // Whether a program was built in the current context.
    bool Initialized() const { return FProgram != nullptr; }
    // Frees the program; the context it was built in must be current.
    void Release();
    // Binds the program and lets OnApplyEx set its values; false when there is none.
    bool Apply();
    void UnApply();
    QOpenGLShaderProgram *Program() const { return FProgram.get(); }
    // Uniform locations kept by whoever applies values; emptied with every new program.
    std::vector<int> &UniformLocations() { return FUniformLocations; }

    // Reports AError as lines: "brxTGLLVShader.HandleFailedInitialization:[<name>]" and
    // then the error text split at every line feed.
    void HandleFailedInitialization(const QString &AError);

Q_SIGNALS:
    void OnErrorEvent(QObject *ASender, const QStringList &AMsg);

private:
    QStringList FVertexProgram;
    QStringList FFragmentProgram;
    bool FEnabled = true;
    TApplyEvent FOnApplyEx;
    std::unique_ptr<QOpenGLShaderProgram> FProgram;
    std::vector<int> FUniformLocations;
};
