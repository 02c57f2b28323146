/*
 * Implements render. It checks the options, starts a Qt GUI application that can run without a
 * display, loads the curve file, then writes a PNG of the diagram at the requested size, a PDF
 * with a header line, or both.
 */
#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "cli/CurveFileCommands.h"
#include "diagram/DiagramExport.h"
#include "diagram/DiagramRenderer.h"

#include <QGuiApplication>
#include <QImage>

#include <iostream>

// Draws a curve file's diagram as the window shows it (PNG) and as it prints (PDF, one
// landscape page with the header line).
int RunRender(const CommandArgs& args)
{
    const CCliArgs cli(args, {"png", "pdf", "width", "height"}, {});
    if (cli.Positional().size() != 1)
        throw CUsageError("render takes one curve file");
    const auto png = cli.Value("png");
    const auto pdf = cli.Value("pdf");
    if (!png && !pdf)
        throw CUsageError("render needs --png FILE or --pdf FILE");
    // Width must be at least 200 and height at least 150; 1920 x 1080 is used when they are
    // omitted. The size only affects the PNG.
    const QSize size(static_cast<int>(cli.Number("width", 200).value_or(1920)),
                     static_cast<int>(cli.Number("height", 150).value_or(1080)));
    // Each side is capped at 20000 pixels.
    if (size.width() > 20000 || size.height() > 20000)
        throw CUsageError("--width and --height go up to 20000");

    // Fonts need a GUI application; no display is needed for drawing into files.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt requires argc and argv to stay valid as long as the application object, so they live in
    // this scope with a writable name buffer.
    int argc = 1;
    char szName[] = "ruvara-cli";
    char* argv[] = {szName, nullptr};
    QGuiApplication app(argc, argv);

    const std::string strPath = cli.Positional()[0];
    CRuvaraDoc doc;
    if (!OpenCurveFileForCommand(strPath, doc))
        return 1;
    const SCurveLayout layout;
    // The PNG is written first; if it fails, no PDF is attempted.
    if (png && !RenderDiagramImage(doc, layout, size).save(QString::fromStdString(*png), "PNG")) {
        std::cerr << "ruvara-cli: cannot write " << *png << "\n";
        return 1;
    }
    if (pdf) {
        // The header line is built from the document's path and title.
        const QString strHeader = CDiagramRenderer::PrintHeaderText(doc.GetPathName(),
                                                                    doc.GetTitle());
        QString strError;
        if (!WriteDiagramPdf(QString::fromStdString(*pdf), doc, layout, strHeader, strError)) {
            std::cerr << "ruvara-cli: " << strError.toStdString() << "\n";
            return 1;
        }
    }
    return 0;
}
