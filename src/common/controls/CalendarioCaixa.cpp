/*
 * Ties a line edit to a calendar held by its window, through an event filter and the calendar's
 * clicked signal. Focus entering the box runs mostra, which reads the text through m_le; a click
 * on a day runs escolhe, which writes the text back in m_formato. The reader has to understand
 * what the format writes, because the next mostra reads that text again.
 */
#include "common/controls/CalendarioCaixa.h"

#include "common/MesTexto.h"
#include "common/Relogio.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QEvent>
#include <QLineEdit>

#include <algorithm>

CalendarioCaixa::CalendarioCaixa(QLineEdit *caixa, QWidget *janela, Leitor le, QString formato)
    : QObject(caixa), m_caixa(caixa), m_janela(janela), m_le(std::move(le)), m_formato(std::move(formato))
{
    m_calendario = new QCalendarWidget(janela);
    m_calendario->setObjectName(QStringLiteral("Calendar_") + caixa->objectName());
    m_calendario->setVisible(false);
    m_calendario->installEventFilter(this);
    caixa->installEventFilter(this);
    connect(m_calendario, &QCalendarWidget::clicked, this, [this](const QDate &dia) { escolhe(dia); });
}

CalendarioCaixa *CalendarioCaixa::CaixaDataDia(QLineEdit *caixa, QWidget *janela)
{
    auto *calendario = new CalendarioCaixa(caixa, janela, FuncoesPublicas::LeDataDia, QStringLiteral("dd/MM/yyyy"));
    // escolhe emits editingFinished too, so a picked day passes through this same check.
    QObject::connect(caixa, &QLineEdit::editingFinished, caixa, [caixa] {
        const QString t = caixa->text().trimmed();
        if (!t.isEmpty() && !FuncoesPublicas::LeDataDia(t))
            caixa->clear();
    });
    return calendario;
}

void CalendarioCaixa::mostra()
{
    const std::optional<QDate> d = m_le(m_caixa->text());
    m_calendario->setSelectedDate(d ? *d : Relogio::Hoje());
    m_calendario->resize(m_calendario->sizeHint());
    // Under the box, kept inside the window.
    const QPoint canto = m_caixa->mapTo(m_janela, QPoint(0, m_caixa->height()));
    // The inner max keeps the upper bound from going below 0, which clamp requires, when the
    // calendar is larger than the window. A box at x 120 in a window 300 wide, with a calendar 250
    // wide, puts it at x 50.
    m_calendario->move(std::clamp(canto.x(), 0, std::max(0, m_janela->width() - m_calendario->width())),
                       std::clamp(canto.y(), 0, std::max(0, m_janela->height() - m_calendario->height())));
    m_calendario->raise();
    m_calendario->setVisible(true);
}

void CalendarioCaixa::escolhe(const QDate &dia)
{
    m_caixa->setText(dia.toString(m_formato));
    m_calendario->setVisible(false);
    m_caixa->setFocus(Qt::OtherFocusReason);
    // setText does not raise editingFinished, so it is raised here for the slots that wait for the
    // end of an edit.
    emit m_caixa->editingFinished();
}

bool CalendarioCaixa::focoNoCalendario() const
{
    // Qt has already moved the focus widget when FocusOut arrives, so this sees where the focus
    // went, the calendar's inner widgets included.
    QWidget *foco = QApplication::focusWidget();
    return foco && (foco == m_calendario || m_calendario->isAncestorOf(foco));
}

bool CalendarioCaixa::eventFilter(QObject *objecto, QEvent *evento)
{
    if (objecto == m_caixa && evento->type() == QEvent::FocusIn)
        mostra();
    else if ((objecto == m_caixa || objecto == m_calendario) && evento->type() == QEvent::FocusOut && !focoNoCalendario())
        m_calendario->setVisible(false);
    return QObject::eventFilter(objecto, evento);
}
