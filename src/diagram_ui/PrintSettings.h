#pragma once
#include <memory>

class CRuvaraView;
class QPrinter;
class QWidget;

// The program's printer settings, shared by every curve window: made from the default printer
// in landscape the first time they are needed (a PDF file when the computer has no printer),
// then kept as the user changes them in Print Setup or the print dialog.
class CPrintSettings
{
public:
    CPrintSettings();
    ~CPrintSettings();

    // The settings, created in landscape on first use.
    QPrinter& EnsurePrinter();
    // Print Setup: proposes landscape on first use, then the page setup dialog.
    void PrintSetup(QWidget* pParent);
    // Print: the print dialog for one page, then the page.
    void Print(CRuvaraView& view);
    // Print Preview of the one page.
    void PrintPreview(CRuvaraView& view);

private:
    std::unique_ptr<QPrinter> m_pPrinter;
};
