#pragma once

class CCurveDocTemplate;
class CMainFrame;
class CRuvaraApp;

// The recording commands (start, stop, record on/off with its menu text) and the commands of
// the active diagram (axis scaling, reset zoom, statistics); the status bar shows what the
// diagrams read out. The link finds the recording view through the application.
void InstallDiagramCommands(CRuvaraApp& app, CMainFrame& frame, CCurveDocTemplate& docs);
