#pragma once

#include <QDate>
#include <QString>

// The weeks the weekly plans are kept by. A week is known by its Monday; the tables hold it as
// text, always "dd-mm-yyyy" whatever the user's locale, so that every reader finds the same rows.
namespace planosemanal {

// The Monday of the week under planning on day d: this week's Monday on Mondays and Tuesdays,
// next week's from Wednesday to Sunday (the team plans the coming week from mid-week on).
QDate segundaFeiraPlaneamento(const QDate &d);

// The Monday of the plans the all-sites review works on, on day d: this week's from Monday to
// Friday, next week's on Saturday and Sunday.
QDate segundaFeiraActual(const QDate &d);

// The text a week's rows carry in Data: its Monday as "dd-mm-yyyy".
QString chaveSemana(const QDate &segunda);
// The Monday a week text names; an invalid date for a text that is not one.
QDate semanaDaChave(const QString &chave);

} // namespace planosemanal
