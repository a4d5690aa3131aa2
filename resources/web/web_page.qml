// The engine's view of one page. Everything that happens in it is passed to `page`, an EnginePage.
import QtQml
import QtWebEngine

WebEngineView {
    required property QtObject page
    required property var agent
    property bool mediaNeedsUserAction: true

    function evaluate(script, world, ticket) {
        if (ticket)
            runJavaScript(script, world, (result) => page?.scriptDidAnswer(ticket, JSON.stringify([result])));
        else
            runJavaScript(script, world);
    }

    function writePdf(path) {
        printToPdf(path, WebEngineView.A4, WebEngineView.Portrait);
    }

    function decline(request) {
        request.accepted = true;
        request.dialogReject();
    }

    backgroundColor: "transparent"

    settings.errorPageEnabled: false
    settings.showScrollBars: false
    settings.autoLoadIconsForPage: false
    settings.focusOnNavigationEnabled: false
    settings.navigateOnDropEnabled: false
    settings.localContentCanAccessRemoteUrls: true
    settings.playbackRequiresUserGesture: mediaNeedsUserAction
    settings.unknownUrlSchemePolicy: WebEngineSettings.AllowAllUnknownUrlSchemes

    Component.onCompleted: userScripts.insert(agent)

    onNavigationRequested: (request) => page ? page.decideNavigation(request) : request.reject()
    onNewWindowRequested: (request) => page?.openInPlace(request.requestedUrl, request.userInitiated)
    onLoadingChanged: (info) => page?.loadDidChange(info)
    onRenderProcessTerminated: page?.processDidEnd()
    onJavaScriptConsoleMessage: (level, message) => page?.consoleDidPrint(message)
    onPdfPrintingFinished: (path, success) => page?.printingDidEnd(path, success)
    onCanGoBackChanged: page?.historyDidChange()
    onCanGoForwardChanged: page?.historyDidChange()

    // The engine's own menus and dialogs would open outside the app's screen.
    onContextMenuRequested: (request) => request.accepted = true
    onTooltipRequested: (request) => request.accepted = true
    onAuthenticationDialogRequested: (request) => decline(request)
    onColorDialogRequested: (request) => decline(request)
    onFileDialogRequested: (request) => decline(request)

    // Holds the request, which the script engine would otherwise collect while the reader thinks.
    property var dialog
    function closeDialog(isConfirmed, text) {
        if (isConfirmed)
            dialog?.dialogAccept(text);
        else
            dialog?.dialogReject();
        dialog = null;
    }
    onJavaScriptDialogRequested: (request) => {
        request.accepted = true;
        dialog = request;
        if (request.type === JavaScriptDialogRequest.DialogTypeBeforeUnload)
            closeDialog(true, "");
        else if (request.type === JavaScriptDialogRequest.DialogTypePrompt)
            closeDialog(false, "");
        else
            page?.showDialog(request.message, request.type === JavaScriptDialogRequest.DialogTypeConfirm);
    }
}
