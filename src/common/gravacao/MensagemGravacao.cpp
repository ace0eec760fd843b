/*
 * Builds the messages for saves that were not done and shows them in a warning box. For a
 * conflict, CamposDasCaixas pairs each field with the caption found beside its box, Texto looks up
 * the changed field in that list, and Avisa shows the result. Failures that arrive as exceptions
 * go through TextoFalha, which picks the words by the exception's type and code. A handler
 * installed as the program's statics are initialised also reports, after a modal window has shown,
 * files opened read-only and settings files refused or not written.
 */
#include "common/gravacao/MensagemGravacao.h"

#include "common/gravacao/FalhaEscrita.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DialogHost.h"

#include <QAbstractButton>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QStringList>

namespace MensagemGravacao {

namespace {

QString gravacaoValorMostrado(const db::Value &v)
{
    // Null and empty text share one wording, so that the sentence never has a gap where the value
    // belongs.
    if (v.isNull() || (v.type() == db::Value::Type::Text && v.toText().isEmpty()))
        return Linguagens2::Traduz(7402);
    switch (v.type()) {
    case db::Value::Type::Boolean:
        return Linguagens2::Traduz(v.toBool() ? 7403 : 7404);
    case db::Value::Type::Double:
        return FuncoesPublicas::FormataNumero(v.toDouble(), 2);
    default:
        return v.toText();
    }
}

// Whether the layout item is the box or holds it.
bool gravacaoContem(QLayoutItem *item, const QWidget &caixa)
{
    // A form row may have no field, and itemAt then gives null.
    if (!item)
        return false;
    if (item->widget() == &caixa)
        return true;
    // Only nested layouts are searched; the children of a container widget standing in the layout
    // are not.
    if (QLayout *l = item->layout())
        for (int i = 0; i < l->count(); ++i)
            if (gravacaoContem(l->itemAt(i), caixa))
                return true;
    return false;
}

// A window run modally without the registry (a dialog an opener runs through the dialog host)
// says, once it has shown, why a file its opening opened is read-only, as a window the registry
// shows does.
[[maybe_unused]] const bool gravacaoAvisoModal = [] {
    // Initialising this constant is what installs the handler, so no function has to be called for
    // it; nothing reads the value itself.
    ui::setModalShownHandler([](QWidget &) { AvisaFicheirosSoLeitura(); });
    return true;
}();

// The label a layout (or one inside it) sets beside the box.
QString gravacaoRotuloNoLayout(QLayout *layout, const QWidget &caixa)
{
    // The recursion below passes null for each item that is a widget or a spacer rather than a
    // layout.
    if (!layout)
        return {};
    if (auto *f = qobject_cast<QFormLayout *>(layout))
        for (int r = 0; r < f->rowCount(); ++r)
            if (gravacaoContem(f->itemAt(r, QFormLayout::FieldRole), caixa))
                if (QLayoutItem *rotulo = f->itemAt(r, QFormLayout::LabelRole))
                    if (auto *l = qobject_cast<QLabel *>(rotulo->widget()))
                        return l->text();
    if (auto *g = qobject_cast<QGridLayout *>(layout))
        for (int i = 0; i < g->count(); ++i)
            if (g->itemAt(i)->widget() == &caixa) {
                int linha = 0, coluna = 0, linhas = 0, colunas = 0;
                g->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
                // A box at row 2, column 3 takes the label at row 2, column 2. A box in column 0
                // has no cell before it, and the search goes on into the nested layouts.
                if (QLayoutItem *antes = coluna > 0 ? g->itemAtPosition(linha, coluna - 1) : nullptr)
                    if (auto *l = qobject_cast<QLabel *>(antes->widget()))
                        return l->text();
            }
    // Nested layouts come last, so a label this layout itself sets beside the box wins over a
    // deeper one.
    for (int i = 0; i < layout->count(); ++i)
        if (const QString r = gravacaoRotuloNoLayout(layout->itemAt(i)->layout(), caixa); !r.isEmpty())
            return r;
    return {};
}

} // namespace

QString RotuloSemDoisPontos(const QString &legenda)
{
    // Trimmed on both sides of the cut: "Nome : " becomes "Nome :", then "Nome ", then "Nome".
    // Only one colon is removed.
    QString texto = legenda.trimmed();
    if (texto.endsWith(QLatin1Char(':')))
        texto.chop(1);
    return texto.trimmed();
}

QString RotuloDaCaixa(const QWidget &caixa)
{
    // A button's own text wins over any label near it; one without text is looked up like any
    // other box.
    if (const auto *b = qobject_cast<const QAbstractButton *>(&caixa); b && !b->text().isEmpty())
        return RotuloSemDoisPontos(b->text());
    // Climbs from the nearest parent outwards, so the closest caption wins. At each level a buddy
    // is tried before the layouts, since it names the box explicitly while a layout only places a
    // label near it.
    for (const QWidget *w = caixa.parentWidget(); w; w = w->parentWidget()) {
        for (const QLabel *l : w->findChildren<QLabel *>())
            if (l->buddy() == &caixa)
                return RotuloSemDoisPontos(l->text());
        if (const QString r = gravacaoRotuloNoLayout(w->layout(), caixa); !r.isEmpty())
            return RotuloSemDoisPontos(r);
        for (QLayout *l : w->findChildren<QLayout *>(Qt::FindDirectChildrenOnly))
            if (const QString r = gravacaoRotuloNoLayout(l, caixa); !r.isEmpty())
                return RotuloSemDoisPontos(r);
    }
    return {};
}

std::vector<Campo> CamposDasCaixas(const std::vector<std::pair<QString, const QWidget *>> &caixas)
{
    std::vector<Campo> campos;
    // A null box is left out, so the result can be shorter than the list given, and a conflict on
    // that field is then told without a caption.
    for (const auto &[campo, caixa] : caixas)
        if (caixa)
            campos.push_back({campo, RotuloDaCaixa(*caixa), {}});
    return campos;
}

QString Texto(const db::SaveResult &r, const std::vector<Campo> &campos)
{
    switch (r.outcome) {
    case db::SaveResult::Outcome::Saved:
        return {};
    case db::SaveResult::Outcome::Gone:
        return TextoEliminado();
    case db::SaveResult::Outcome::Refused:
        return r.reason;
    case db::SaveResult::Outcome::Conflict:
        break;
    }
    QString rotulo;
    // This default stands when no entry names the field, when the entry has no mostra, or when the
    // stored value is null.
    QString valor = gravacaoValorMostrado(r.stored);
    for (const Campo &c : campos) {
        // Case is ignored because the field's spelling in the window's list may differ from the
        // one in the result. The first match ends the search, so a later duplicate has no effect.
        if (c.campo.compare(r.field, Qt::CaseInsensitive) != 0)
            continue;
        rotulo = c.rotulo;
        // mostra is not called for a null, so a window's function needs no case for it.
        if (c.mostra && !r.stored.isNull())
            valor = c.mostra(r.stored);
        break;
    }
    // A column's name means nothing to the user, in any language.
    if (rotulo.isEmpty())
        return Linguagens2::Traduz(7408).arg(valor);
    return Linguagens2::Traduz(7400).arg(rotulo, valor);
}

bool Avisa(const db::SaveResult &r, const std::vector<Campo> &campos)
{
    if (r.saved())
        return true;
    MsgBoxCentrada::MostraMensagem(Texto(r, campos), MsgBoxCentrada::Aviso);
    return false;
}

QString TextoLinhasAlteradas(const QString &rotulo, const std::vector<LinhaAlterada> &linhas)
{
    QStringList nomes;
    // A stored value of blanks only is shown as the empty wording; otherwise the row would seem to
    // have no value after its name.
    for (const LinhaAlterada &l : linhas)
        nomes << Linguagens2::Traduz(5351).arg(l.linha, l.guardado.trimmed().isEmpty() ? Linguagens2::Traduz(7402) : l.guardado);
    return Linguagens2::Traduz(7454).arg(rotulo, nomes.join(QStringLiteral("; ")));
}

void AvisaLinhasAlteradas(const QString &rotulo, const std::vector<LinhaAlterada> &linhas)
{
    MsgBoxCentrada::MostraMensagem(TextoLinhasAlteradas(rotulo, linhas), MsgBoxCentrada::Aviso);
}

namespace {

// A database file the system refused to write, as every file not written is told: named, and why.
QString mensagemFicheiroNaoGravado(int erro, const QString &caminho)
{
    // No fs write took place here: the result is filled by hand from the system's error number, so
    // that FalhaEscrita can word it.
    fs::WriteResult r;
    r.error = erro;
    r.reason = fs::reasonOf(r.error);
    r.step = fs::WriteStep::Write;
    r.path = caminho;
    return FalhaEscrita::Texto(r);
}

} // namespace

QString TextoFalha(const std::exception &erro, const QString &outra)
{
    const auto *falha = dynamic_cast<const db::DbError *>(&erro);
    // The tests run from the most specific cause to the general text. The first needs both a
    // system error and a file name, since its sentence names the file; without either, the error
    // may still match by its code below. Each cast gives null for another type of exception, which
    // simply fails its test.
    if (falha && falha->systemError() != 0 && !falha->file().isEmpty())
        return mensagemFicheiroNaoGravado(falha->systemError(), falha->file());
    if (falha && falha->code() == db::ErrorCode::Busy)
        return Linguagens2::Traduz(falha->onServer() ? 16403 : 7409);
    if (falha && falha->code() == db::ErrorCode::ConnectionLost)
        return Linguagens2::Traduz(13001);
    if (const auto *direitos = dynamic_cast<const FuncoesPublicas::AutorizacaoIlegivel *>(&erro))
        return direitos->texto();
    if (const std::optional<QString> recusada = Linguagens2::TextoEntradaRecusada(erro))
        return *recusada;
    return outra.isEmpty() ? MsgOperacaoFalhou : outra;
}

QString TextoCopiaFalhou(const std::exception &erro, const QString &caminho)
{
    const auto *falha = dynamic_cast<const db::DbError *>(&erro);
    // Without a system error there is no reason to attach to the copy's path. With one, the
    // message names caminho, the copy being made, and not the file the exception carries.
    if (!falha || falha->systemError() == 0)
        return TextoFalha(erro);
    return mensagemFicheiroNaoGravado(falha->systemError(), caminho);
}

QString TextoEliminado()
{
    return Linguagens2::Traduz(7401);
}

void AvisaEliminado()
{
    MsgBoxCentrada::MostraMensagem(TextoEliminado(), MsgBoxCentrada::Aviso);
}

QString TextoFicheiroEliminado(const QString &caminho)
{
    return Linguagens2::Traduz(12206).arg(QDir::toNativeSeparators(caminho));
}

QString TextoFicheiroAlterado(const QString &caminho, const QString &guardado)
{
    return Linguagens2::Traduz(12205).arg(QDir::toNativeSeparators(caminho), guardado.trimmed().isEmpty() ? Linguagens2::Traduz(7402) : guardado);
}

// Asking for this text counts as telling the user: it marks the file as told, so call it only
// where the result will be shown.
QString TextoSoLeituraPorDiario(const db::Database &base)
{
    if (!base.isReadOnlyForJournal())
        return {};
    // Its caller tells it: the window kit does not tell it again.
    db::journalRefusalTold(base.path());
    return Linguagens2::Traduz(7405).arg(QDir::toNativeSeparators(base.path()));
}

void AvisaFicheirosSoLeitura()
{
    // Three lists are emptied in turn, one message box for each entry, so a call with nothing
    // pending shows nothing.
    for (const QString &caminho : db::takeJournalRefusals())
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(7405).arg(QDir::toNativeSeparators(caminho)), MsgBoxCentrada::Aviso);
    // A settings file too large to read is used by nobody until its user mends it.
    for (const settings::RefusedSettingsFile &f : settings::takeRefusedFiles()) {
        const QString caminho = QDir::toNativeSeparators(f.path);
        // Shifting by 20 divides by 1048576, so a limit of 4194304 would show as 4. Any refusal
        // other than TooLarge is told with the limit on entries.
        MsgBoxCentrada::MostraMensagem(f.why == settings::SettingsRefusal::TooLarge
                                           ? Linguagens2::Traduz(2201).arg(caminho, QString::number(settings::SettingsFileLimit >> 20))
                                           : Linguagens2::Traduz(19200).arg(caminho, FuncoesPublicas::FormataNumero(double(settings::SettingsEntryLimit), 0)),
                                       MsgBoxCentrada::Aviso);
    }
    // A settings save that failed left the file as it was: its user hears why.
    for (const fs::WriteResult &r : settings::takeUnwrittenFiles())
        MsgBoxCentrada::MostraMensagem(FalhaEscrita::Texto(r), MsgBoxCentrada::Aviso);
}

bool AvisaSoLeituraPorDiario(const db::Database &base)
{
    // The text is fetched once and kept, because fetching it already marks the file as told; its
    // being empty is the test for nothing to say.
    const QString texto = TextoSoLeituraPorDiario(base);
    if (texto.isEmpty())
        return false;
    MsgBoxCentrada::MostraMensagem(texto, MsgBoxCentrada::Aviso);
    return true;
}

} // namespace MensagemGravacao
