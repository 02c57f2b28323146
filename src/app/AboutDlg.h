#pragma once
#include <QDialog>

// "About Ruvara": the title and product pictures, the version and a few words about the maker.
class CAboutDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* pParent = nullptr);
};
