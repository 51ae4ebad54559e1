/*
 * Compiles and links the two program texts and lends the result to each draw. Initialize builds
 * into a local object and stores it only after linking, so FProgram is either null or usable. A
 * draw calls Apply, which binds the program and runs the callback, and then UnApply; when Apply
 * returns false there is nothing to draw with.
 */
#include "liveview/gl/brxTGLLVShader.h"

#include "liveview/gl/brxTGLLVShaderPrograms.h"

#include <QOpenGLShaderProgram>

brxTGLLVShader::brxTGLLVShader(QObject *AOwner) : QObject(AOwner)
{}

brxTGLLVShader::~brxTGLLVShader() = default;

bool brxTGLLVShader::Initialize()
{
    // Dropping the old program first means a failed build leaves none, not a stale one.
    Release();
    auto program = std::make_unique<QOpenGLShaderProgram>();
    struct TStage
    {
        QOpenGLShader::ShaderTypeBit Type;
        const char *Name;
        const QStringList &Lines;
    };
    const TStage stages[] = {{QOpenGLShader::Vertex, "Vertex", FVertexProgram},
                             {QOpenGLShader::Fragment, "Fragment", FFragmentProgram}};
    for (const TStage &stage : stages) {
        if (!program->addShaderFromSourceCode(stage.Type, stage.Lines.join(QLatin1Char('\n')))) {
            HandleFailedInitialization(QStringLiteral("%1 program does not compile:\n%2")
                                           .arg(QLatin1String(stage.Name), program->log()));
            return false;
        }
    }
    // Attribute locations take effect only at linking, so they are bound before link; they must
    // match those the viewer's vertex array uses.
    program->bindAttributeLocation(brxTGLLVShaderPrograms::PositionAttribute,
                                   brxTGLLVShaderPrograms::PositionLocation);
    program->bindAttributeLocation(brxTGLLVShaderPrograms::NormalAttribute, brxTGLLVShaderPrograms::NormalLocation);
    program->bindAttributeLocation(brxTGLLVShaderPrograms::TexCoordAttribute,
                                   brxTGLLVShaderPrograms::TexCoordLocation);
    if (!program->link()) {
        HandleFailedInitialization(QStringLiteral("Program does not link:\n%1").arg(program->log()));
        return false;
    }
    FProgram = std::move(program);
    return true;
}

void brxTGLLVShader::Release()
{
    // Locations belong to one linked program, so the kept ones are emptied along with it.
    FProgram.reset();
    FUniformLocations.clear();
}

bool brxTGLLVShader::Apply()
{
    if (!FEnabled || !FProgram || !FProgram->bind())
        return false;
    // Runs after the bind because setting uniform values needs the program bound.
    if (FOnApplyEx)
        FOnApplyEx(*FProgram);
    return true;
}

void brxTGLLVShader::UnApply()
{
    if (FProgram)
        FProgram->release();
}

void brxTGLLVShader::HandleFailedInitialization(const QString &AError)
{
    QStringList lines{QStringLiteral("brxTGLLVShader.HandleFailedInitialization:[%1]").arg(objectName())};
    lines += AError.split(QLatin1Char('\n'));
    Q_EMIT OnErrorEvent(this, lines);
}
