/*
 * Builds the whole box in the constructor: the title picture on top, the product picture beside
 * the version and maker text, and an OK button that accepts the dialog.
 */
#include "app/AboutDlg.h"

#include "app/Artwork.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

CAboutDlg::CAboutDlg(QWidget* pParent) : QDialog(pParent)
{
    setWindowTitle(tr("About Ruvara"));

    auto* pTitle = new QLabel;
    pTitle->setPixmap(QPixmap::fromImage(TitlePicture()));
    auto* pProduct = new QLabel;
    pProduct->setPixmap(QPixmap::fromImage(ProductPicture()));

    auto* pVersion = new QLabel(tr("Version 2.5"));
    QFont bold = pVersion->font();
    bold.setBold(true);
    pVersion->setFont(bold);
    auto* pMaker = new QLabel(tr("Made by Norvex GmbH, electronics for model jet turbines.\n"
                                 "The companion of the MAVELTOR ECU for recording, firmware and "
                                 "setup.\n"
                                 "Copyright \u00A9 Norvex GmbH. All rights reserved."));

    auto* pText = new QVBoxLayout;
    pText->addWidget(pVersion);
    pText->addWidget(pMaker);
    pText->addStretch();

    auto* pMiddle = new QHBoxLayout;
    pMiddle->addWidget(pProduct, 0, Qt::AlignTop);
    pMiddle->addLayout(pText, 1);

    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    // Giving this layout the dialog reparents every label and the button box added to it or its
    // nested layouts, so the dialog owns and deletes them.
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pTitle, 0, Qt::AlignHCenter);
    pLayout->addLayout(pMiddle);
    pLayout->addWidget(pButtons);
    // This comes after all content is laid out, so the fixed size fits the pictures and text; the
    // user cannot resize the box.
    setFixedSize(sizeHint());
}
