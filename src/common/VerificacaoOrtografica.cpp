/*
 * Runs an interactive spelling check over the texts a target supplies and stores each changed text
 * back through it. Verifica drives the check: it asks the target whether it is blocked, asks the
 * user to confirm, builds one checker, then shows, reads, corrects and stores row by row.
 * ortografiaLinha handles one text, and the "change all" answers pass from row to row in a map
 * that lasts for one run. OrtografiaGrelha is the target for grids, where a row number means
 * either a grid row or a position in a list of cells.
 */
#include "common/VerificacaoOrtografica.h"

#include "common/Globais.h"
#include "common/gravacao/FalhaEscrita.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/settings/Settings.h"
#include "platform/spell/SpellChecker.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"

#include <QDir>

#include <map>
#include <optional>
#include <memory>

OrtografiaGrelha::OrtografiaGrelha(ui::FlexGrid &grelha, int coluna, Leitura texto, Gravacao grava, std::function<bool()> bloqueado)
    : m_grelha(grelha), m_coluna(coluna), m_texto(std::move(texto)), m_grava(std::move(grava)), m_bloqueado(std::move(bloqueado))
{
}

OrtografiaGrelha::OrtografiaGrelha(ui::FlexGrid &grelha, std::vector<Celula> celulas, Gravacao grava, std::function<bool()> bloqueado)
    : m_grelha(grelha), m_porCelulas(true), m_celulas(std::move(celulas)), m_grava(std::move(grava)), m_bloqueado(std::move(bloqueado))
{
}

int OrtografiaGrelha::primeiraLinha() const
{
    return m_porCelulas ? 0 : m_grelha.FixedRows();
}

int OrtografiaGrelha::numeroLinhas() const
{
    // An exclusive limit that counts from zero, fixed rows included: with 1 fixed row and 5 rows
    // in all, the check visits 1 to 4.
    return m_porCelulas ? int(m_celulas.size()) : m_grelha.Rows();
}

QString OrtografiaGrelha::texto(int linha) const
{
    // The list is const, so this text stays as it was handed over even after grava stores a
    // correction for the cell.
    if (m_porCelulas)
        return m_celulas[std::size_t(linha)].texto;
    return m_texto ? m_texto(linha) : m_grelha.TextMatrix(linha, m_coluna);
}

bool OrtografiaGrelha::grava(int linha, const QString &texto)
{
    if (m_porCelulas) {
        // Here linha is a position in the list; the commit needs the grid row and column kept in
        // the cell.
        const Celula &c = m_celulas[std::size_t(linha)];
        return m_grava(c.linha, c.coluna, texto);
    }
    return m_grava(linha, m_coluna, texto);
}

void OrtografiaGrelha::mostra(int linha)
{
    if (m_porCelulas) {
        const int r = m_celulas[std::size_t(linha)].linha;
        m_grelha.setTopRow(r);
        m_grelha.setRow(r);
        return;
    }
    m_grelha.setTopRow(linha);
    m_grelha.setRow(linha);
    m_grelha.setCol(m_coluna);
}

bool OrtografiaGrelha::bloqueado() const
{
    // With no function given, the target counts as not blocked.
    return m_bloqueado && m_bloqueado();
}

namespace VerificacaoOrtografica {

namespace {

ui::SpellQuestion ortografiaPergunta(const QString &palavra, const QString &frase, const QStringList &sugestoes)
{
    ui::SpellQuestion q;
    q.title = Linguagens2::Traduz(4053);
    q.word = palavra;
    q.sentence = frase;
    q.suggestions = sugestoes;
    q.notFoundLabel = Linguagens2::Traduz(5381) + QLatin1Char(' ') + palavra;
    q.suggestionsLabel = Linguagens2::Traduz(5382);
    q.changeToLabel = Linguagens2::Traduz(5389);
    for (int n = 5383; n <= 5388; ++n)
        q.buttons << Linguagens2::Traduz(n);
    return q;
}

// One row's text after the user's answers; nothing when the check was cancelled.
std::optional<QString> ortografiaLinha(spell::SpellChecker &verificador, const QString &texto,
                                       std::map<QString, QString> &trocas)
{
    QString novo = texto;
    int desvio = 0; // how far the words behind moved after earlier changes in this row
    // Words come from the text as it was before any change, so a replacement is not itself
    // checked, and w.start needs desvio to fit novo. In "abc de", changing "abc" to "abcde" makes
    // desvio 2, and "de", which started at 4, is replaced at 6.
    for (const spell::Word &w : spell::wordsToCheck(texto)) {
        const int inicio = w.start + desvio;
        QString troca;
        // Looked up before the dictionary, so a word already answered with "change all" is
        // replaced without another question.
        if (const auto t = trocas.find(w.text); t != trocas.end()) {
            troca = t->second;
        } else {
            if (verificador.check(w.text))
                continue;
            const ui::SpellAnswer resposta =
                ui::dialogHost().spelling(ortografiaPergunta(w.text, novo, verificador.suggest(w.text)));
            switch (resposta.action) {
            // Drops the corrections already made in this row too, since novo is never returned.
            case ui::SpellAction::Cancel: return std::nullopt;
            case ui::SpellAction::Ignore: continue;
            case ui::SpellAction::IgnoreAll: verificador.ignore(w.text); continue;
            case ui::SpellAction::Add:
                try {
                    verificador.add(w.text);
                } catch (const spell::SpellError &e) {
                    MsgBoxCentrada::MostraMensagem(FalhaEscrita::Texto(e.written()), MsgBoxCentrada::Aviso);
                }
                continue;
            // Falls through so that the occurrence being asked about changes as well as the later
            // ones.
            case ui::SpellAction::ChangeAll: trocas[w.text] = resposta.replacement; [[fallthrough]];
            case ui::SpellAction::Change: troca = resposta.replacement; break;
            }
        }
        novo.replace(inicio, w.length, troca);
        desvio += int(troca.size()) - w.length;
    }
    return novo;
}

} // namespace

QString LinguaActual()
{
    // Any value other than 2, 3 or 4 gives Portuguese.
    switch (int(IdiomaActual)) {
    case 2: return QStringLiteral("en_US");
    case 3: return QStringLiteral("es_ES");
    case 4: return QStringLiteral("fr_FR");
    default: return QStringLiteral("pt_PT");
    }
}

QString DicionarioPessoal()
{
    return QDir(settings::configFolder()).filePath(QStringLiteral("CUSTOM.DIC"));
}

void Verifica(AlvoOrtografia &alvo)
{
    if (alvo.bloqueado()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506));
        return;
    }
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1044), MsgBoxCentrada::Pergunta | MsgBoxCentrada::OkCancelar)
        != MsgBoxCentrada::RespostaOk)
        return;
    std::unique_ptr<spell::SpellChecker> verificador;
    try {
        verificador = std::make_unique<spell::SpellChecker>(LinguaActual(), DicionarioPessoal());
    } catch (const spell::SpellError &) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(5379), MsgBoxCentrada::Aviso);
        return;
    }
    std::map<QString, QString> trocas; // "change all" answers, for the rest of the check
    for (int r = alvo.primeiraLinha(); r < alvo.numeroLinhas(); ++r) {
        alvo.mostra(r);
        const QString texto = alvo.texto(r);
        const std::optional<QString> novo = ortografiaLinha(*verificador, texto, trocas);
        // Rows stored before the cancel stay stored; only the current one is left as it was.
        if (!novo)
            return;
        if (*novo != texto && !alvo.grava(r, *novo)) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1019));
            return;
        }
    }
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1018), MsgBoxCentrada::Informacao);
}

} // namespace VerificacaoOrtografica
