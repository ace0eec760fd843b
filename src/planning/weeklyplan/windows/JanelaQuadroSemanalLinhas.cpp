// The weekly board's rows as a whole: a row inserted or deleted in the current half, a selected
// block to the clipboard and the clipboard's text into the board, and the previous week copied
// forward.

#include "planning/weeklyplan/windows/JanelaQuadroSemanal.h"

#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "platform/db/Database.h"
#include "platform/ui/FlexGrid.h"

#include <QClipboard>
#include <QDebug>
#include <QGuiApplication>
#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>
#include <exception>
#include <map>

using planosemanal::Coluna::Justificacao;

namespace {

constexpr int kQuadroMsgEdicaoNaoPermitida = 630;
constexpr int kQuadroMsgSemAvanco = 631;
constexpr int kQuadroMsgEliminarLinha = 632;
constexpr int kQuadroMsgImportacaoRecusada = 468;
constexpr int kQuadroMsgSemanaAnteriorImportada = 469;
constexpr int kQuadroMsgSemRegistosSemanaAnterior = 470;

} // namespace

// Takes the half from the grid's current column, not from an argument. An empty result has two
// meanings: a column in neither half, with tabela left as it was, or a row not stored yet.
// Inserir_Click asks metadeColuna again to tell them apart.
std::optional<qint64> JanelaQuadroSemanal::linhaDaMetade(int linha, planosemanal::RegistoPlanoSemanal::Tabela &tabela) const
{
    const auto metade = planosemanal::metadeColuna(MSFG->Col());
    if (!metade)
        return std::nullopt;
    tabela = *metade;
    return idLinha(tabela, linha);
}

// Runs a row change behind the write check and turns an exception into a message and a reload.
// False covers a refused write, an operation that gave up and a failure, so callers reload only on
// true.
bool JanelaQuadroSemanal::alteraLinhas(const std::function<bool()> &operacao)
{
    if (!podeEscrever())
        return false;
    try {
        return operacao();
    } catch (const std::exception &erro) {
        qWarning() << "Weekly board: the plan's rows could not be changed:" << erro.what();
        mensagem(m_mensagens.linhasNaoAlteradas);
        // The board shows again what the file holds.
        recarrega(MSFG->Row(), MSFG->Col());
        return false;
    }
}

void JanelaQuadroSemanal::Inserir_Click()
{
    const int linha = MSFG->Row();
    const int coluna = MSFG->Col();
    planosemanal::RegistoPlanoSemanal::Tabela tabela{};
    const std::optional<qint64> id = linhaDaMetade(linha, tabela);
    const bool metade = planosemanal::metadeColuna(coluna).has_value();
    // Below the stored rows the board is empty already: the budget's board has nothing to move
    // down there; the site's stores its half's rows up to this one first, so that the blank row
    // stands where it was asked for.
    if (!metade || linha < 2 || (!id && !InserirCriaLinhas()))
        return;
    const bool inserida = alteraLinhas([&] {
        db::Transaction t(m_loja.base());
        // The board's data begins at row 2, so row 7 is position 5 in the store. Storing the blank
        // row and inserting before it share one transaction; when insereAntes refuses, commit is
        // not reached.
        const qint64 alvo = id ? *id : m_loja.escreveEm(tabela, m_diasemana, std::nullopt, linha - 2, {});
        if (!m_loja.insereAntes(tabela, m_diasemana, alvo))
            return false;
        t.commit();
        return true;
    });
    if (!inserida)
        return;
    recarrega(linha, coluna);
    if (tabela == planosemanal::RegistoPlanoSemanal::Tabela::Antevisao)
        MSFG->setFocus();
}

void JanelaQuadroSemanal::Eliminar_Click()
{
    const int linha = MSFG->Row();
    const int coluna = MSFG->Col();
    planosemanal::RegistoPlanoSemanal::Tabela tabela{};
    const std::optional<qint64> id = linhaDaMetade(linha, tabela);
    if (!id)
        return;
    const QString descricao = tabela == planosemanal::RegistoPlanoSemanal::Tabela::Antevisao ? Quadro->linhaAntecipacao(linha)->descricao
                                                                                      : Quadro->linhaSemana(linha)->descricao;
    // A row without a description goes without a question. In read-only mode the question is
    // skipped too, and podeEscrever inside alteraLinhas decides.
    if (!m_soLeitura && !descricao.trimmed().isEmpty()
        && MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kQuadroMsgEliminarLinha) + QStringLiteral(" '") + descricao.trimmed()
                                              + QLatin1Char('\''),
                                          MsgBoxCentrada::PerguntaSimNao)
               != MsgBoxCentrada::Sim)
        return;
    if (alteraLinhas([&] {
            m_loja.apagaLinha(tabela, m_diasemana, *id);
            return true;
        }))
        recarrega(linha, coluna);
}

// The blank test works on a copy, so the text that reaches the clipboard keeps its tabs, line
// breaks and indent.
void JanelaQuadroSemanal::Copiar()
{
    const QString texto = FuncoesPublicas::TextoSeleccao(*MSFG);
    // Cells that only show the board's indent are empty: the clipboard keeps what it held.
    if (!QString(texto).remove(QRegularExpression(QStringLiteral("[ \t\r\n]"))).isEmpty())
        QGuiApplication::clipboard()->setText(texto);
}

// Sends a single value through registar and a block straight to the store. Only one closing line
// break is dropped, so a block ending in two keeps its last blank row.
void JanelaQuadroSemanal::colar()
{
    QString texto = QGuiApplication::clipboard()->text();
    // A spreadsheet ends its block with a line break.
    if (texto.endsWith(QLatin1Char('\n')))
        texto.chop(texto.endsWith(QStringLiteral("\r\n")) ? 2 : 1);
    const int linha = MSFG->Row();
    const int coluna = MSFG->Col();
    if (texto.isEmpty() || linha < 2)
        return;
    const QStringList linhas = texto.split(QRegularExpression(QStringLiteral("\r?\n")));
    if (linhas.size() == 1 && !linhas.front().contains(QLatin1Char('\t'))) {
        if (Bloqueado() && coluna != Justificacao)
            return;
        // registar takes no arguments: the cell and its text are handed over through these two
        // members and TXT, which must be set first.
        LinhaActual = linha;
        ColunaActual = coluna;
        TXT->setText(texto);
        registar();
        return;
    }
    // A block goes into the editable cells of the current half, from the current cell on; the
    // board grows for a block longer than it, a blank row left below as typing leaves one.
    const int linhasAntes = MSFG->Rows();
    // Five lines pasted at row 10 fill rows 10 to 14 and ask for 16 rows, which leaves row 15
    // blank.
    MSFG->setRows(std::max(linhasAntes, linha + int(linhas.size()) + 1));
    const auto metade = planosemanal::metadeColuna(coluna);
    std::map<int, planosemanal::RegistoPlanoSemanal::Campos> campos;
    planosemanal::RegistoPlanoSemanal::Tabela tabela = metade.value_or(planosemanal::RegistoPlanoSemanal::Tabela::Plano);
    for (int i = 0; i < linhas.size(); ++i) {
        const QStringList celulas = linhas[i].split(QLatin1Char('\t'));
        for (int j = 0; j < celulas.size(); ++j) {
            const int c = coluna + j;
            const auto campo = planosemanal::campoColuna(c);
            // A cell with no field, or in the other half, is dropped but still uses up its column,
            // so the cells after it stay in place. Justificacao lies outside both halves yet
            // belongs to Plano: a block begun in the week's half can reach it, and one begun
            // outside the halves can fill nothing else.
            if (!campo || (metade && campo->tabela != *metade) || (!metade && c != Justificacao))
                continue;
            tabela = campo->tabela;
            camposCelula(linha + i, c, celulas[j], campos[linha + i]);
        }
    }
    // Indexing campos creates an entry even when camposCelula adds no field, so empty rows are
    // removed before the test below.
    std::erase_if(campos, [](const auto &l) { return l.second.empty(); });
    if (campos.empty() || !podeEscrever()) {
        MSFG->setRows(linhasAntes);
        return;
    }
    try {
        // The rows are written top first, as the map is ordered, in one transaction: an exception
        // on one row skips the commit for the whole block.
        db::Transaction t(m_loja.base());
        for (const auto &[l, cs] : campos) {
            const planosemanal::RegistoPlanoSemanal::Campos vistos = camposVistos(l, tabela, cs);
            m_loja.escreveEm(tabela, m_diasemana, idLinha(tabela, l), l - 2, cs, vistos.empty() ? nullptr : &vistos);
        }
        t.commit();
    } catch (const planosemanal::LinhaOcupada &ocupada) {
        avisaLinhaOcupada(ocupada, tabela);
    } catch (const std::exception &erro) {
        qWarning() << "Weekly board: the pasted block could not be saved:" << erro.what();
        // MostraSemana never removes rows, so those added for the block are taken away here.
        MSFG->setRows(linhasAntes);
        mensagem(m_mensagens.gravacaoFalhou);
    }
    recarrega(linha, coluna);
}

// MostrarMensagens silences just two outcomes: a current week that is not empty and a previous
// week without rows. A locked board, missing progress and a failure are told regardless, and a
// copy without tasks reloads with no message.
void JanelaQuadroSemanal::ImportarSemanaAnterior(bool MostrarMensagens)
{
    using Resultado = planosemanal::RegistoPlanoSemanal::ResultadoCopiaSemana;
    if (Bloqueado()) {
        mensagem(kQuadroMsgEdicaoNaoPermitida);
        return;
    }
    if (!podeEscrever())
        return;
    Resultado resultado;
    try {
        resultado = m_loja.copiaSemanaAnterior(m_diasemana);
    } catch (const std::exception &erro) {
        qWarning() << "Weekly board: the previous week could not be copied:" << erro.what();
        mensagem(m_mensagens.copiaFalhou);
        return;
    }
    switch (resultado) {
    case Resultado::NaoVazia:
        if (MostrarMensagens)
            mensagem(kQuadroMsgImportacaoRecusada);
        return;
    case Resultado::SemLinhasAnteriores:
        if (MostrarMensagens)
            mensagem(kQuadroMsgSemRegistosSemanaAnterior);
        return;
    case Resultado::SemProgresso:
        mensagem(kQuadroMsgSemAvanco);
        return;
    case Resultado::Copiada:
    case Resultado::CopiadaSemTarefas:
        recarrega(MSFG->Row(), MSFG->Col());
        if (resultado == Resultado::Copiada)
            mensagem(kQuadroMsgSemanaAnteriorImportada);
        return;
    }
}
