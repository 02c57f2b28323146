/*
 * Keeps the program's commands and the layouts built from them in function-local static tables,
 * each built on first call and then shared read-only for the rest of the run. Each SCommandInfo
 * row gives one command number its menu text, shortcut, status-bar prompt and tool tip, and
 * FindCommand looks a number up in that table. MainMenu, CurveMenu and ToolbarButtons hold only
 * command numbers, with 0 for a separator and ID_FILE_MRU_FILE1 for the recent-file list. A
 * command's texts therefore live in one row, while menus and toolbar only refer to it. The main
 * frame reads all of these to create its actions, menus and toolbar.
 */
#include "app/CommandTable.h"

#include <algorithm>

// The returned reference stays valid for the whole run. In a row, an empty menu text makes the
// frame label the action with the tool tip; an empty key means no shortcut is set.
const std::vector<SCommandInfo>& CommandTable()
{
    // Command numbers should be unique: with a duplicate, FindCommand returns the first row while
    // the frame's action map keeps only the action of the later row. The record on/off row starts
    // with the idle text; the recording signal later replaces the action's text.
    static const std::vector<SCommandInfo> table{
        // Standard commands, with the prompts users know.
        {ID_FILE_NEW, {}, {}, "Create a new document", "New"},
        {ID_FILE_OPEN, "&Open...\tCtrl+O", "Ctrl+O", "Open an existing document", "Open"},
        {ID_FILE_CLOSE, "&Close", {}, "Close the active document", "Close"},
        {ID_FILE_SAVE, "&Save\tCtrl+S", "Ctrl+S", "Save the active document", "Save"},
        {ID_FILE_SAVE_AS, "Save &As...", {}, "Save the active document with a new name",
         "Save As"},
        {ID_FILE_PRINT_SETUP, "P&rint Setup...", {}, "Change the printer and printing options",
         "Print Setup"},
        {ID_FILE_PRINT, "&Print...\tCtrl+P", "Ctrl+P", "Print the active document", "Print"},
        {ID_FILE_PRINT_PREVIEW, "Print Pre&view", {}, "Display full pages", "Print Preview"},
        {ID_WINDOW_ARRANGE, "&Arrange Icons", {}, "Arrange icons at the bottom of the window",
         "Arrange Icons"},
        {ID_WINDOW_CASCADE, "&Cascade", {}, "Arrange windows so they overlap", "Cascade Windows"},
        {ID_WINDOW_TILE_HORZ, "&Tile", {}, "Arrange windows as non-overlapping tiles",
         "Tile Windows"},
        {ID_APP_ABOUT, "&About Ruvara...", {},
         "Display program information, version number and copyright", "About"},
        {ID_APP_EXIT, "E&xit", {}, "Quit the application; prompts to save documents", "Exit"},
        {ID_VIEW_TOOLBAR, "&Toolbar", {}, "Show or hide the toolbar", "Toggle ToolBar"},
        {ID_VIEW_STATUS_BAR, "&Status Bar", {}, "Show or hide the status bar",
         "Toggle StatusBar"},
        // The program's own commands.
        {ID_CONNECTION_SETTINGS, "Settings for &connection to MAVELTOR...\tCtrl+L", "Ctrl+L",
         "Changes connection settings used for communication with the MAVELTOR (USB or serial "
         "port).",
         "Settings for connection to MAVELTOR"},
        {ID_START_RECORDING, {}, "R", "Starts the Recording of RUR-Data.", "Record RUR-Data"},
        {ID_INSTRUMENTS, "&Instruments\tCtrl+U", "Ctrl+U", "Show or hide the instrument window.",
         "Instrument Window"},
        {ID_STOP_RECORDING, {}, "S", "Stops the recording of RUR-Data.",
         "Stop recording RUR-Data"},
        {ID_RECORD_ON_OFF, RecordMenuText(false), "Space", "Starts or stops recording RUR-Data.",
         "Start or stop recording"},
        {ID_THROTTLE_CURVE, "&Throttle curve\tCtrl+T", "Ctrl+T",
         "Show or hide the throttle curve in the diagram.", "Throttle curve on/off"},
        {ID_VOLTAGE_CURVE, "&Voltage curve (Ub or FP)\tCtrl+V", "Ctrl+V",
         "Show or hide the voltage curve (Ub or FP) in the diagram.", "Voltage curve on/off"},
        {ID_ENTER_COMMENTS, "&Enter comments\tCtrl+I", "Ctrl+I",
         "Enter your own comments for this curve.", "Enter own comments"},
        {ID_INTERNET_UPDATE_SETTINGS, "Settings for firmware Internet-Update...", {},
         "Sets the URLs needed for a firmware Internet-Update.",
         "Firmware Internet-Update settings"},
        {ID_AXIS_SCALING, "S&caling of the diagram-axes...\tCtrl+D", "Ctrl+D",
         "Adjusts the scaling of the axes in the diagram.", "Scaling of the axes in the diagram"},
        {ID_FIRMWARE, "&Firmware Version/Update, and Setup...", {},
         "Shows MAVELTOR firmware version information. You can update the firmware or transfer "
         "setup files.",
         {}},
        {ID_CURVE_LAYOUT, "Curve &layout...", {}, "Sets the curve styles.", "Curve layout"},
        {ID_FILE_EXPORT_CSV, "Export as CS&V...", {},
         "Writes the samples of this curve to a CSV file.", "Export as CSV"},
        {ID_FILE_EXPORT_PNG, "Export as P&NG...", {},
         "Saves the diagram of this curve as a PNG picture.", "Export as PNG"},
        {ID_FILE_EXPORT_PDF, "Export as P&DF...", {},
         "Saves the diagram of this curve as a printed page in a PDF file.", "Export as PDF"},
        {ID_VIEW_RESET_ZOOM, "Reset &zoom\tCtrl+0", "Ctrl+0",
         "Shows the whole time axis again after zooming with Ctrl and the mouse wheel.",
         "Reset zoom"},
        {ID_VIEW_STATISTICS, "Stat&istics...", {},
         "Shows run time, maximum EGT and RPM and the time above 800 °C of this curve.",
         "Statistics"},
    };
    return table;
}

// Linear search over the table. Returns nullptr for a number without a row, such as 0 or
// ID_FILE_MRU_FILE1, which appear only in layouts. A pointer it returns points into the static
// table and stays valid.
const SCommandInfo* FindCommand(int nId)
{
    const auto& table = CommandTable();
    const auto it = std::find_if(table.begin(), table.end(),
                                 [nId](const SCommandInfo& info) { return info.nId == nId; });
    return it == table.end() ? nullptr : &*it;
}

// The part after the tab is the key text shown at the right of the menu entry. The table uses the
// idle text, so the menu reads "Record RUR-Data" until a recording starts.
QString RecordMenuText(bool bRecording)
{
    return bRecording ? QStringLiteral("Stop recording RUR-Data\t<Space>")
                      : QStringLiteral("Record RUR-Data\t<Space>");
}

// Used by the frame while no curve window is current. A 0 becomes a separator, and
// ID_FILE_MRU_FILE1 expands to the recent files, or to a disabled placeholder when the list is
// empty.
const std::vector<SMenuLayout>& MainMenu()
{
    static const std::vector<SMenuLayout> menus{
        {"&File", {ID_FILE_OPEN, 0, ID_FILE_PRINT_SETUP, 0, ID_FILE_MRU_FILE1, 0, ID_APP_EXIT}},
        {"&View", {ID_INSTRUMENTS, 0, ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}},
        {"&MAVELTOR", {ID_RECORD_ON_OFF}},
        {"&Options",
         {ID_CURVE_LAYOUT, 0, ID_CONNECTION_SETTINGS, 0, ID_FIRMWARE,
          ID_INTERNET_UPDATE_SETTINGS}},
        {"&Help", {ID_APP_ABOUT}},
    };
    return menus;
}

// BuildMenus tells the two layouts apart by the address of the returned vector, so each must stay
// one static object. This layout adds the document commands, the diagram toggles and a Window
// menu.
const std::vector<SMenuLayout>& CurveMenu()
{
    static const std::vector<SMenuLayout> menus{
        {"&File",
         {ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS, 0, ID_FILE_PRINT,
          ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP, 0, ID_FILE_EXPORT_CSV, ID_FILE_EXPORT_PNG,
          ID_FILE_EXPORT_PDF, 0, ID_ENTER_COMMENTS, 0, ID_FILE_MRU_FILE1, 0, ID_APP_EXIT}},
        {"&View",
         {ID_THROTTLE_CURVE, ID_VOLTAGE_CURVE, ID_AXIS_SCALING, ID_VIEW_RESET_ZOOM,
          ID_VIEW_STATISTICS, 0, ID_INSTRUMENTS, 0, ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}},
        {"&MAVELTOR", {ID_RECORD_ON_OFF}},
        {"&Options",
         {ID_CURVE_LAYOUT, 0, ID_CONNECTION_SETTINGS, 0, ID_FIRMWARE,
          ID_INTERNET_UPDATE_SETTINGS}},
        {"&Window", {ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_ARRANGE}},
        {"&Help", {ID_APP_ABOUT}},
    };
    return menus;
}

// Every number other than 0 needs a row in CommandTable, because the frame adds the action found
// for it directly to the toolbar.
const std::vector<int>& ToolbarButtons()
{
    static const std::vector<int> buttons{
        ID_FILE_OPEN,       ID_FILE_SAVE,       ID_ENTER_COMMENTS, 0, ID_FILE_PRINT_PREVIEW,
        ID_FILE_PRINT,      0,                  ID_START_RECORDING, ID_STOP_RECORDING, 0,
        ID_AXIS_SCALING,    ID_CURVE_LAYOUT,    ID_INSTRUMENTS,    0, ID_CONNECTION_SETTINGS,
        0,                  ID_APP_ABOUT};
    return buttons;
}
