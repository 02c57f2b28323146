#include "app/Artwork.h"
#include "app/RuvaraApp.h"
#include "app/SingleInstance.h"
#include "app/StartOptions.h"
#include "ports/SystemPortSource.h"

#include <QApplication>
#include <QSettings>

#include <algorithm>
#include <optional>

int main(int argc, char* argv[])
{
    QApplication::setOrganizationName(QStringLiteral("Norvex GmbH"));
    QApplication::setApplicationName(QStringLiteral("Ruvara"));
    QApplication::setApplicationVersion(QStringLiteral("2.5"));

    // --help and --version work without a display, so they are answered before the
    // application (which needs one) exists; the application then takes its own options out.
    QStringList rawArguments;
    for (int i = 0; i < argc; ++i)
        rawArguments << QString::fromLocal8Bit(argv[i]);
    const QStringList infoOptions{"-h", "--help", "--help-all", "-v", "--version"};
    const bool bInfoOnly = std::any_of(rawArguments.begin() + 1, rawArguments.end(),
                                       [&](const QString& a) { return infoOptions.contains(a); });
    std::optional<QApplication> application;
    if (!bInfoOnly)
        application.emplace(argc, argv);

    SStartOptions options;
    switch (SStartOptions::Parse(bInfoOnly ? rawArguments : QApplication::arguments(), options)) {
    case SStartOptions::ExitOk:
        return 0;
    case SStartOptions::ExitError:
        return 2;
    case SStartOptions::Run:
        break;
    }
    QApplication::setWindowIcon(AppIcon());

    // One Ruvara per user: a later start hands its files to the running one.
    CSingleInstance instance;
    if (!instance.Acquire())
        return CSingleInstance::HandOver(options.files) ? 0 : 1;

    CRuvaraApp app(std::make_unique<QSettings>(QStringLiteral("Norvex GmbH"),
                                               QStringLiteral("Ruvara")),
                   std::make_unique<CSystemPortSource>());
    QObject::connect(&instance, &CSingleInstance::FilesReceived, &app,
                     &CRuvaraApp::OnFilesHandedOver);
    if (!app.InitInstance(options))
        return 1;
    return QApplication::exec();
}
