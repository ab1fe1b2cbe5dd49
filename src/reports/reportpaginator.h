#pragma once
// Lays a report's sections out on pages: the engine's one pass over the rows.
#include "reports/activereport.h"

#include <QHash>
#include <limits>

namespace zorvaks {

class ReportPaginator {
public:
    // A run onto pages of the report's document, or, unbounded, onto one strip of the given
    // width (a sub-report inside its host).
    explicit ReportPaginator(ActiveReport &report);
    ReportPaginator(ActiveReport &report, double stripWidth, double columnHeight = 0);

    void run();
    // The strip of an unbounded run: its items and its height.
    const QVector<DisplayItem> &stripItems() const { return m_strip.items; }
    double stripHeight() const { return qMax(m_y, m_columnBottom); }

private:
    struct Laid {
        double height = 0;
        QVector<DisplayItem> items;
        QVector<double> breaks; // page-break controls: heights at which the section is cut
        QVector<qsizetype> pageCounts; // items that print the page count, filled at the end
        QVector<QString> pageCountFormats;
    };
    struct Accumulator {
        double sum = 0;
        int count = 0;
        double min = 0, max = 0;
        void add(const QVariant &value);
        QVariant result(SummaryFunc func) const;
    };
    struct PageCountSlot {
        int page;
        qsizetype item;
        QString format;
    };

    void collectSections();
    void fitToPaper();
    void layRows();
    void startPage();
    void finishPage();
    void place(Section &section);
    void bind(Section &section);
    Laid layOut(Section &section, double width);
    void append(const Laid &laid, double cut);
    void newColumnOrPage(Section &section);
    QVector<DisplayItem> &items();
    double columnWidth() const;
    bool inColumns(const Section &section) const;
    double limit() const;

    ActiveReport &m_report;
    bool m_unbounded = false;
    double m_stripColumnHeight = 0;

    Section *m_reportHeader = nullptr, *m_pageHeader = nullptr, *m_detail = nullptr;
    Section *m_pageFooter = nullptr, *m_reportFooter = nullptr;
    std::vector<Section *> m_groupHeaders; // outer first
    std::vector<Section *> m_groupFooters; // outer first (paired with the headers)
    std::vector<ReportControl *> m_summaries;
    QHash<const ReportControl *, Accumulator> m_accumulators;
    std::vector<PageCountSlot> m_pageCounts;

    ReportPage m_strip;
    double m_pageWidth = 0, m_pageHeight = 0;
    double m_left = 0, m_top = 0, m_bodyBottom = 0, m_bodyWidth = 0;
    double m_scale = 1; // below 1: the pages are drawn smaller to fit the paper
    double m_y = 0;
    double m_contentTop = 0;
    int m_column = 0;
    double m_columnTop = 0, m_columnBottom = 0;
    bool m_pendingBreak = false;
    bool m_pageOpen = false;
};

} // namespace zorvaks
