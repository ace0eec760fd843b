#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringView>

#include <optional>
#include <stdexcept>

namespace db {
struct ServerAddress;
}

// The four-language text table. Every text the program shows is looked up here by number; an
// entry joins its Portuguese, English, Spanish and French texts with ";" in that order.
namespace Linguagens2 {

// Highest entry number the table can hold; numbers run from 0 to it. The numbers past 10000 are
// the program's own texts, which no earlier table numbered.
constexpr int UltimaEntrada = 19999;

// Entry of the tip on menu items, navigator nodes and tabs whose window is not part of this
// version yet.
constexpr int TextoNaoDisponivel = 5099;

// Fills the table with its fixed texts. Running it again leaves the table as it was; the
// language in force is not read here but at every lookup. Every start and every change of
// language runs it, so it also puts Qt's own texts (standard dialogs, message-box buttons) and
// the print layer's (the preview window) in the language of IdiomaActual.
void CarregaTextos();

// Qt's own texts in the language of IdiomaActual, from the translations installed with Qt; the
// built-in English when none is installed. False when no translation could be loaded.
bool AplicaTraducoesQt();

// The text of entry numero in the language of IdiomaActual. Number 0 gives the caller's texto
// unchanged; any other number ignores texto, and one without an entry (or any number before the
// table is filled) gives the empty text. A number outside 0..UltimaEntrada throws
// std::out_of_range.
QString Traduz(int numero, const QString &texto = QString());

// The text of entry numero in language idioma (1 Portuguese … 4 French), as Traduz gives it in
// that language: for a text made in one language and read back in another.
QString TraduzNoIdioma(int numero, float idioma);

// The Portuguese text of entry numero as compiled in, whether or not the table is filled yet: what
// a control built before any language is applied shows. Empty for a number without an entry.
QString TextoPortugues(int numero);

// A date shown to the user, in the pattern given (QDate::toString's letters: "dd/MMM/yyyy"), with
// its month and day names in the interface language, whatever language the system speaks.
QString FormataData(const QDate &data, const QString &formato);

// A date in the interface language's short form with its year in two digits, as the site plans'
// narrow cells take it: "28/12/26" in Portuguese, English or French.
QString FormataDataCurta(const QDate &data);

// The locale of the interface language, for the month and day names a calendar shows.
QLocale LocalIdioma();

// The field of a joined entry that language idioma picks: an entry of k fields gives field
// ((idioma - 1) mod k) + 1, so a text without ";" serves every language and a two-field one
// alternates. A language below 1, or not a finite number, picks the first field; a fraction
// counts as its whole part.
QString CampoDoIdioma(QStringView entrada, float idioma);

// A failure whose text the program wrote itself, already in the interface language: a message
// shows it as it stands.
class FalhaTraduzida : public std::runtime_error
{
public:
    explicit FalhaTraduzida(const QString &texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}
    const QString &texto() const { return m_texto; }

private:
    QString m_texto;
};

// Why an operation on a file failed, in the interface language, to fill a message's "%1": a file
// another user is saving says so and to try again; the engine's own words (and its SQL) go to
// the log, never to the user. A FalhaTraduzida gives its own text.
QString CausaTraduzida(const std::exception &erro);

// How a database server took the program's login, as a failure to open says: let in (or no login
// concerned), its password refused (or a user it does not tell apart from one), a user it does not
// know or lets in from nowhere the program came from, or a password asked for that none was given
// for. Told by the server's error code and the client library's state, never by their words.
enum class EntradaServidor { Aceite, Recusada, UtilizadorDesconhecido, SemPalavraPasse };
EntradaServidor EntradaNoServidor(const std::exception &erro);
// What the user reads when a database server turned the program away, as erro says it, that
// server and its user named and nothing done: a login refused; a connection left before the
// password went (TLS refused, a certificate that does not verify, a server no CA vouches for that
// asked for the password in a way that gives it away); a database or a firm database the server
// lacks; a user that may only read where it wrote. Or when the program could not even try, its
// client library for the server missing: that server and the file named. None for any other
// failure.
std::optional<QString> TextoEntradaRecusada(const std::exception &erro);
// What the user reads when a database at caminho could not be opened (erro, where there was one):
// a server's refusal as TextoEntradaRecusada says it; a firm database on a server as a database of
// that server, the server and its user named (one it lacks, where no error is given); a file as the
// file that could not be opened.
QString TextoNaoAbre(const QString &caminho, const std::exception *erro = nullptr);
// A database server as the texts name it to the user: host:port/database.
QString NomeServidor(const db::ServerAddress &servidor);

} // namespace Linguagens2
