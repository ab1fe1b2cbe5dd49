/*
 * ReportPreview holds its report by shared pointer, which keeps alive the document that its page
 * widget paints from. The toolbar, zoom combo and page label are public members. showPage is the
 * single entry point that changes the page shown and applies the current zoom.
 */
#pragma once
// The preview window: the pages of one run, paged through and zoomed, printed from here.
#include "framework/windowbase.h"

#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolBar;

namespace zorvaks {

class ActiveReport;
class PreviewPage;

class ReportPreview : public DialogBase {
    Q_OBJECT
public:
    explicit ReportPreview(std::shared_ptr<ActiveReport> report, QWidget *parent = nullptr);
    ~ReportPreview() override;

    int currentPage() const { return m_page; }
    int pageCount() const;
    double zoom() const;
    void showPage(int page);
    const ActiveReport &report() const { return *m_report; }

    QToolBar *toolbar = nullptr;
    QComboBox *cboZoom = nullptr;
    QLabel *lblPage = nullptr;

private:
    void zoomChanged();
    void printPages();

    std::shared_ptr<ActiveReport> m_report;
    QScrollArea *m_scroll = nullptr;
    PreviewPage *m_view = nullptr;
    int m_page = 0;
};

} // namespace zorvaks
