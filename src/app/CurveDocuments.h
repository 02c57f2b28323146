#pragma once

class CCurveDocTemplate;
class CMainFrame;
class CRuvaraApp;

// Puts the curve documents into the main window: the template that opens them into the MDI
// area, the document commands of the File and View menus and the recent-file list. The
// template belongs to the main frame.
CCurveDocTemplate* InstallCurveDocuments(CRuvaraApp& app, CMainFrame& frame);
