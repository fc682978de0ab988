#include "mainwindow/preview/WebView.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QOpenGLContext>
#include <QStringList>

QT_BEGIN_NAMESPACE
Q_GUI_EXPORT QOpenGLContext *qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);
QT_END_NAMESPACE

namespace orv {
namespace {

QOpenGLContext *g_sharedContext = nullptr;

void DeleteSharedContext()
{
    if (qt_gl_global_share_context() == g_sharedContext)
        qt_gl_set_global_share_context(nullptr);
    delete g_sharedContext;
    g_sharedContext = nullptr;
}

QtMessageHandler g_previousHandler = nullptr;

void QuietAboutLateSharing(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("AA_ShareOpenGLContexts")))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// The web engine draws its pages in an OpenGL context of its own that shares its textures with
// the contexts of the windows showing them. Loaded before the application object exists, the
// engine makes that shared context itself; loaded later, as here, it expects it made already.
// Made only now, the first preview is the first time the program brings up OpenGL.
void PrepareSharedDrawingContext()
{
    if (qt_gl_global_share_context())
        return;
    g_sharedContext = new QOpenGLContext;
    g_sharedContext->setFormat(QSurfaceFormat::defaultFormat());
    g_sharedContext->create();
    qt_gl_set_global_share_context(g_sharedContext);
    qAddPostRoutine(DeleteSharedContext);
    // The windows' contexts share with it from now on. Qt warns that this is said after the
    // application object was made, as the engine's own late set-up does too; it takes effect
    // for every context made from now on, which is all the web view needs.
    g_previousHandler = qInstallMessageHandler(QuietAboutLateSharing);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    qInstallMessageHandler(g_previousHandler);
}

// Where the module is: installed, in the program's library folder, found from the program's own
// folder; a program run from its build tree takes the module built beside it, and only then, so
// that an installed program never loads a module of some other build.
QStringList ModulePlaces()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    QStringList places{programFolder + QStringLiteral("/" ORV_WEBVIEW_MODULE_INSTALLED)};
    const QString buildTree = QFileInfo(QStringLiteral(ORV_BUILD_TREE)).canonicalFilePath();
    const QString program = QFileInfo(programFolder).canonicalFilePath();
    if (!buildTree.isEmpty() && (program == buildTree || program.startsWith(buildTree + u'/')))
        places << QStringLiteral(ORV_WEBVIEW_MODULE_BUILT);
    return places;
}

MakeWebViewFunction LoadModule(QString *error)
{
    static MakeWebViewFunction make = nullptr;
    if (make)
        return make;
    QString reason = QStringLiteral("nie znaleziono pliku %1").arg(QFileInfo(QStringLiteral(ORV_WEBVIEW_MODULE_BUILT)).fileName());
    for (const QString &place : ModulePlaces()) {
        if (!QFileInfo::exists(place))
            continue;
        PrepareSharedDrawingContext();
        QLibrary module(place);
        make = reinterpret_cast<MakeWebViewFunction>(module.resolve(kMakeWebViewSymbol));
        if (make)
            return make;
        reason = module.errorString();
    }
    if (error)
        *error = QStringLiteral("Nie można wczytać podglądu stron: %1").arg(reason);
    return nullptr;
}

} // namespace

WebView *MakeWebView(QWidget *parent, const WebView::Events &events, QString *error)
{
    const MakeWebViewFunction make = LoadModule(error);
    return make ? make(parent, events) : nullptr;
}

} // namespace orv
