/*
 * Keeps up to kSize paths, newest first, and writes them to the settings on every change. It also
 * rebuilds one menu action per entry, which emits OpenRequested with that entry's path.
 */
#include "diagram_ui/RecentFileList.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
const QString kGroup = QStringLiteral("Recent File List");
}

CRecentFileList::CRecentFileList(QSettings& store, QObject* pParent)
    : QObject(pParent), m_Store(store)
{
    // Empty or repeated entries in the settings are skipped, so the list may start shorter than
    // kSize.
    for (int i = 1; i <= kSize; ++i) {
        const QString strPath = m_Store.value(kGroup + QStringLiteral("/File%1").arg(i)).toString();
        if (!strPath.isEmpty() && !m_Files.contains(strPath))
            m_Files << strPath;
    }
    RebuildActions();
}

void CRecentFileList::Add(const QString& strPath)
{
    // Paths are made absolute so one file reached through different relative paths counts once. An
    // existing entry moves to the front, and entries beyond kSize drop off the end.
    const QString strAbsolute = QFileInfo(strPath).absoluteFilePath();
    m_Files.removeAll(strAbsolute);
    m_Files.prepend(strAbsolute);
    while (m_Files.size() > kSize)
        m_Files.removeLast();
    Store();
}

void CRecentFileList::Remove(const QString& strPath)
{
    if (m_Files.removeAll(QFileInfo(strPath).absoluteFilePath()) > 0)
        Store();
}

void CRecentFileList::Store()
{
    // Keys past the list's end are removed, so a shortened list leaves no stale File entries
    // behind.
    for (int i = 0; i < kSize; ++i) {
        const QString strKey = kGroup + QStringLiteral("/File%1").arg(i + 1);
        if (i < m_Files.size())
            m_Store.setValue(strKey, m_Files[i]);
        else
            m_Store.remove(strKey);
    }
    m_Store.sync();
    RebuildActions();
    emit Changed();
}

void CRecentFileList::RebuildActions()
{
    for (QAction* pAction : m_Actions)
        pAction->deleteLater(); // one of them may be the action being triggered
    m_Actions.clear();
    for (int i = 0; i < m_Files.size(); ++i) {
        const QString strPath = m_Files[i];
        auto* pAction = new QAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(strPath)), this);
        pAction->setStatusTip(QStringLiteral("Open this document"));
        connect(pAction, &QAction::triggered, this, [this, strPath] { emit OpenRequested(strPath); });
        m_Actions << pAction;
    }
}
