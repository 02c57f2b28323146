#pragma once
#include <QString>

#include <vector>

// Command numbers, as the menus, toolbar and prompts know them.
enum ECommand {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_CLOSE = 57602,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_PREVIEW = 57609,
    ID_FILE_MRU_FILE1 = 57616,
    ID_WINDOW_ARRANGE = 57649,
    ID_WINDOW_CASCADE = 57650,
    ID_WINDOW_TILE_HORZ = 57651,
    ID_APP_ABOUT = 57664,
    ID_APP_EXIT = 57665,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,
    ID_CONNECTION_SETTINGS = 32771,
    ID_START_RECORDING = 32772,
    ID_INSTRUMENTS = 32774,
    ID_STOP_RECORDING = 32776,
    ID_RECORD_ON_OFF = 32777,
    ID_THROTTLE_CURVE = 32778,
    ID_VOLTAGE_CURVE = 32779,
    ID_ENTER_COMMENTS = 32780,
    ID_INTERNET_UPDATE_SETTINGS = 32781,
    ID_AXIS_SCALING = 32784,
    ID_FIRMWARE = 32785,
    ID_CURVE_LAYOUT = 32786,
    ID_FILE_EXPORT_CSV = 32790,
    ID_FILE_EXPORT_PNG = 32791,
    ID_FILE_EXPORT_PDF = 32792,
    ID_VIEW_RESET_ZOOM = 32793,
    ID_VIEW_STATISTICS = 32794,
};

// One command: its menu text (with the key after a tab), its key, the prompt of the status
// bar's message pane and the tool tip of its toolbar button.
struct SCommandInfo
{
    int nId;
    QString strMenuText;
    QString strKey;
    QString strPrompt;
    QString strToolTip;
};

const std::vector<SCommandInfo>& CommandTable();
const SCommandInfo* FindCommand(int nId);

// The text of the record command while a recording runs, and while none does.
QString RecordMenuText(bool bRecording);

// Menu layouts: 0 stands for a separator, ID_FILE_MRU_FILE1 for the recent-file list.
struct SMenuLayout
{
    QString strTitle;
    std::vector<int> items;
};
// The menus of the main window without a curve window, and with one active.
const std::vector<SMenuLayout>& MainMenu();
const std::vector<SMenuLayout>& CurveMenu();
// The toolbar buttons in order; 0 is a separator.
const std::vector<int>& ToolbarButtons();
