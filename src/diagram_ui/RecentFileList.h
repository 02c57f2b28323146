#pragma once
#include <QList>
#include <QObject>
#include <QStringList>

class QAction;
class QSettings;

// The four files opened or saved last, newest first, kept in the settings ("Recent File List",
// "File1" to "File4") and offered as menu actions "&1 name" to "&4 name".
class CRecentFileList : public QObject
{
    Q_OBJECT
public:
    static constexpr int kSize = 4;

    explicit CRecentFileList(QSettings& store, QObject* pParent = nullptr);

    const QStringList& Files() const { return m_Files; }
    void Add(const QString& strPath);
    void Remove(const QString& strPath);
    // One action per entry; rebuilt whenever the list changes (Changed).
    QList<QAction*> Actions() const { return m_Actions; }

signals:
    void Changed();
    void OpenRequested(const QString& strPath);

private:
    void Store();
    void RebuildActions();

    QSettings& m_Store;
    QStringList m_Files;
    QList<QAction*> m_Actions;
};
