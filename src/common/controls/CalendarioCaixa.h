#pragma once

#include <QDate>
#include <QObject>

#include <functional>
#include <optional>

class QCalendarWidget;
class QLineEdit;
class QWidget;

// The calendar that drops under a date box: entering the box shows it on the box's date (today
// when the box holds none); picking a day writes it into the box and hides the calendar; leaving
// for anything but the calendar hides it. The box's own checks on leaving stay the window's.
class CalendarioCaixa final : public QObject
{
    Q_OBJECT

public:
    using Leitor = std::function<std::optional<QDate>(const QString &)>;

    // janela holds the calendar; le reads the box's text; formato writes the picked day.
    CalendarioCaixa(QLineEdit *caixa, QWidget *janela, Leitor le, QString formato);
    // A day-first date box ("dd/mm/yyyy", "d/m/yyyy", "dd/mmm/yyyy" in the four languages): its
    // calendar, and a text that is not a day cleared on leaving the box, so that nothing
    // half-read is saved. The window reads the day with FuncoesPublicas::LeDataDia.
    static CalendarioCaixa *CaixaDataDia(QLineEdit *caixa, QWidget *janela);

    QCalendarWidget *calendario() const { return m_calendario; }
    void mostra();
    // A day picked as a click on the calendar would.
    void escolhe(const QDate &dia);

protected:
    bool eventFilter(QObject *objecto, QEvent *evento) override;

private:
    bool focoNoCalendario() const;

    QLineEdit *m_caixa;
    QWidget *m_janela;
    QCalendarWidget *m_calendario;
    Leitor m_le;
    QString m_formato;
};
