/*
 * Lists the proposals of one comparison map in a grid and writes a rename, an insertion or a copy
 * to the budget database as it is made. CarregaPropostas is the centre: it reads the database into
 * m_propostas and fills the grid from it, and the insert, copy and flag commands end by calling it
 * again. Grid row r stands for m_propostas[r - 1], so the two must change together. Writes first
 * pass RecusaEscrita, and database errors end in Falhou.
 */
#include "help/frm__EMDESENVOLVIMENTOControloInserirCustosMOEQ.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/Cores.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/WindowRegistry.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "common/grid/FuncoesPublicasPesquisa.h"
#include "platform/settings/Settings.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/KeyCodes.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

namespace tw = ui::twips;
using Janela = frm__EMDESENVOLVIMENTOControloInserirCustosMOEQ;

namespace {

constexpr int kPropostasFalhou = 6890;
constexpr int kPropostasNomeLongo = 5824;
constexpr int kPropostasNomeVazio = 5825;
// Spans of this many rows or more take a typed name into the edited row only.
constexpr int kPropostasSpanMaximo = 5;
// Both sizes are in twips: Ok_Click writes them and the first showEvent reads them back.
const QString kPropostasAltura = QStringLiteral("InserirCustosMOEQV");
const QString kPropostasLargura = QStringLiteral("InserirCustosMOEQH");

double propostasDefinicao(const QString &chave, double omissao)
{
    return settings::GetSettingNumber(QStringLiteral("VidAdud"), QStringLiteral("Settings"), chave, omissao);
}

} // namespace

Janela::frm__EMDESENVOLVIMENTOControloInserirCustosMOEQ(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frm__EMDESENVOLVIMENTOControloInserirCustosMOEQ"), parent)
{
    Inserir = CommandB::Novo(Linguagens2::Traduz(419), "Inserir", this, true);
    Copiar = CommandB::Novo(Linguagens2::Traduz(418), "Copiar", this, true);
    Ok = CommandB::Novo(Linguagens2::Traduz(204), "Ok", this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->hide();
    const QString nome = objectName();
    // nome is captured by value because the slot outlives the constructor; the inner lambda can
    // capture by reference, as it is used within the call.
    connect(Inserir, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Inserir_Click", [&] { Inserir_Click(); }); });
    connect(Copiar, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Copiar_Click", [&] { Copiar_Click(); }); });
    connect(Ok, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Ok_Click", [&] { Ok_Click(); }); });
    auto *janela = new QVBoxLayout(this);
    janela->addWidget(MSFG, 1);
    auto *fundo = BarraBotoes::Linha({Ok}, {Inserir, Copiar});
    janela->addLayout(fundo);

    MSFG->setCols(NumeroColunas);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    // Only the name is typed: the flags change through their dialog.
    PrimeiraColunaEditavel = ColObra;
    UltimaColunaEditavel = ColObra;
    ComprimentoMaximo.assign(NumeroColunas, 0);
    ComprimentoMaximo[ColObra] = PropostasMapa::ComprimentoNome;
}

// Loading waits for the first show because IdMapaComparativo and TituloJanela are set after
// construction. m_carregada makes later shows skip it, so a map id changed afterwards takes effect
// only through a reload such as Actualizar.
void Janela::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    if (m_carregada)
        return;
    m_carregada = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    resize(QSize(tw::toPixelsX(propostasDefinicao(kPropostasLargura, 5000)), tw::toPixelsY(propostasDefinicao(kPropostasAltura, 3000)))
               .expandedTo(minimumSizeHint()));
    setWindowTitle(TituloJanela);
    MSFG->setColAlignment(ColObra, ui::FlexGrid::flexAlignLeftCenter);
    for (int c : {int(ColAtivo), int(ColOrdem), int(ColAdjudicada)})
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignCenterCenter);
    // Indexed by Coluna, so a new column needs its text number at the same position. The zero
    // belongs to ColOrdem, which Form_Resize gives no width.
    const int cabecalhos[NumeroColunas] = {3006, 7237, 0, 8112, 416};
    for (int c = 0; c < NumeroColunas; ++c)
        MSFG->setTextMatrix(0, c, Linguagens2::Traduz(cabecalhos[c]));
    Ok->setCaption(Linguagens2::Traduz(204));
    CarregaPropostas();
    // Comes after the headers and rows are in place, because the column widths depend on the
    // header texts.
    Form_Resize();
}

// Coming back to the window puts the cursor on the name column, the one that can be typed in.
// Before the first load there is nothing to focus, hence the m_carregada test.
bool Janela::event(QEvent *evento)
{
    if (evento->type() == QEvent::WindowActivate && m_carregada && MSFG->isVisible()) {
        MSFG->setCol(ColObra);
        MSFG->setFocus(Qt::ActiveWindowFocusReason);
    }
    return JanelaGrelha::event(evento);
}

// Replaces m_propostas, so a pointer taken earlier from PropostaDaLinha is dead after this call.
// Callers copy the row number first and look the proposal up again.
void Janela::CarregaPropostas()
{
    {
        // Lives for the inner block only: filling and styling happen under it, and it is gone
        // before the buttons and the grid are updated.
        const CargaGrelha carga(*MSFG);
        Label->hide();
        m_propostas.clear();
        m_temMapa = false;
        try {
            // The order of the tests matters: with id 0 or a closed database the query is not run.
            // A map id that is not in the table leaves the list empty as well.
            m_temMapa = IdMapaComparativo != 0 && DbOrcamento.isOpen() &&
                        DbOrcamento.scalar(QStringLiteral("SELECT COUNT(*) FROM MapasComparativos WHERE ID = ?"), {IdMapaComparativo}).toLong() > 0;
            if (m_temMapa)
                m_propostas = PropostasMapa::Lista(DbOrcamento, IdMapaComparativo);
        } catch (const std::exception &erro) {
            m_propostas.clear();
            Falhou(erro);
        }
        MSFG->setRows(1 + int(m_propostas.size()));
        // Shows a flag as a green V or a red X, colouring that single cell.
        const auto marca = [this](int linha, int coluna, bool ligado) {
            MSFG->setTextMatrix(linha, coluna, ligado ? QStringLiteral("V") : QStringLiteral("X"));
            MSFG->model().changeStyles(linha, coluna, linha, coluna,
                                       [ligado](ui::FlexCellStyle &s) { s.foreColor = ligado ? RGB(0, 255, 0) : RGB(255, 0, 0); });
        };
        for (int r = 1; r < MSFG->Rows(); ++r) {
            const PropostasMapa::Proposta &p = m_propostas[std::size_t(r - 1)];
            MSFG->setTextMatrix(r, ColID, QString::number(p.id));
            MSFG->setTextMatrix(r, ColObra, p.empresa);
            marca(r, ColAtivo, p.ativo);
            MSFG->setTextMatrix(r, ColOrdem, QString::number(p.ordem));
            marca(r, ColAdjudicada, p.adjudicada);
            MSFG->setRowData(r, p.id);
        }
        FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    }
    // The buttons follow the map alone. A locked budget leaves them enabled, and RecusaEscrita
    // answers with a message when they are used.
    Inserir->setEnabled(m_temMapa);
    Copiar->setEnabled(m_temMapa);
    MSFG->setVisible(true);
}

// Rows outside the list are ignored, so callers may pass 0 or a row that has since disappeared.
void Janela::Seleciona(int linha)
{
    if (linha < 1 || linha >= MSFG->Rows())
        return;
    MSFG->select(linha, ColObra, linha, ColObra);
    MSFG->showCell(linha, ColObra);
    DesenhaMoldura();
}

// Gives nullptr for the header row and for an empty list. The pointer goes into m_propostas and
// lasts until the next CarregaPropostas.
const PropostasMapa::Proposta *Janela::PropostaDaLinha(int linha) const
{
    if (linha < 1 || linha > int(m_propostas.size()))
        return nullptr;
    return &m_propostas[std::size_t(linha - 1)];
}

// True means that writing is refused and the user has already been told, so callers just return.
bool Janela::RecusaEscrita() const
{
    if (!OrcamentoBloqueado && !DbOrcamento.isReadOnly())
        return false;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(506), MsgBoxCentrada::Aviso);
    return true;
}

// The log gets the raw error text, the user its translated cause.
void Janela::Falhou(const std::exception &erro) const
{
    qWarning() << "labour and equipment costs:" << erro.what();
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kPropostasFalhou).arg(Linguagens2::CausaTraduzida(erro)), MsgBoxCentrada::Aviso);
}

void Janela::Actualizar()
{
    const int linha = MSFG->Row();
    CarregaPropostas();
    MSFG->setRedraw(true);
    // The position is kept by row number, not by proposal. With row 5 selected and only 3
    // proposals left, Rows() is 4 and row 3 is selected; with none left the result is 0 and
    // Seleciona does nothing.
    Seleciona(std::min(linha, MSFG->Rows() - 1));
    if (MSFG->isVisible())
        MSFG->setFocus(Qt::OtherFocusReason);
}

void Janela::Procurar()
{
    if (!m_propostas.empty())
        FuncoesPublicas::ProcurarTexto(*MSFG, ColObra, ColObra);
}

void Janela::DefineAlcanceEdicao()
{
    // The absolute value covers spans selected upwards. Rows 3 to 6 count 4 and all take the name;
    // rows 3 to 7 count 5 and only the edited row does. It is worked out at each key, before the
    // base class handles it, because the selection may have changed.
    GravaApenasLinhaEdicao = std::abs(MSFG->RowSel() - MSFG->Row()) + 1 >= kPropostasSpanMaximo;
}

void Janela::MSFG_KeyDown(int &KeyCode, int Shift)
{
    if (KeyCode == ui::vbKeyEscape) {
        // Cleared so that whoever passed the key by reference sees it as used up.
        KeyCode = 0;
        Ok_Click();
        return;
    }
    DefineAlcanceEdicao();
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

void Janela::MSFG_KeyPress(int &KeyAscii)
{
    DefineAlcanceEdicao();
    JanelaGrelha::MSFG_KeyPress(KeyAscii);
}

void Janela::msfg_keydown(int KeyCode, int Shift)
{
    MSFG_KeyDown(KeyCode, Shift);
}

void Janela::registar(int linha, int coluna)
{
    if (linha > 0 && coluna > 0)
        MSFG->select(linha, coluna, linha, coluna);
    GravaCelula(MSFG->Row(), MSFG->Col(), TXT->text());
}

// Returns false when the cell is not a proposal's name, when writing is refused or when the save
// was not accepted. A rejected name or a database error returns true, with the old name back in
// the cell.
bool Janela::GravaCelula(int linha, int coluna, const QString &texto)
{
    const PropostasMapa::Proposta *p = PropostaDaLinha(linha);
    if (!p || coluna != ColObra)
        return false;
    if (RecusaEscrita()) {
        MSFG->setTextMatrix(linha, coluna, p->empresa);
        return false;
    }
    int mensagem = 0;
    try {
        // Saved against the name this window read: another user's rename meanwhile is refused and
        // shown, never replaced unseen.
        const PropostasMapa::Renomeacao r = PropostasMapa::RenomeiaLida(DbOrcamento, IdMapaComparativo, *p, texto);
        if (!r.gravacao.saved()) {
            MensagemGravacao::Avisa(r.gravacao, {{QStringLiteral("Empresa"), MSFG->TextMatrix(0, ColObra), {}}});
            // The reload shows what the database holds now. It also invalidates p, so the method
            // has to leave here without reaching the last lines.
            CarregaPropostas();
            return false;
        }
        switch (r.resultado) {
        case PropostasMapa::Resultado::Feito:
            // Keeps the name in its stored form, not as typed. The list must be updated along with
            // the cell, because the next rename is checked against the name held here.
            m_propostas[std::size_t(linha - 1)].empresa = PropostasMapa::NomeGuardado(texto);
            MSFG->setTextMatrix(linha, coluna, m_propostas[std::size_t(linha - 1)].empresa);
            return true;
        case PropostasMapa::Resultado::SemAlteracao:
            return true;
        case PropostasMapa::Resultado::NomeExiste:
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(8691), MsgBoxCentrada::Ok);
            break;
        case PropostasMapa::Resultado::NomeLongo: mensagem = kPropostasNomeLongo; break;
        case PropostasMapa::Resultado::NomeVazio: mensagem = kPropostasNomeVazio; break;
        }
    } catch (const std::exception &erro) {
        Falhou(erro);
    }
    // Still 0 after an exception or a duplicate name, which have shown their own message, so the
    // user is not told twice.
    if (mensagem != 0)
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(mensagem).arg(PropostasMapa::ComprimentoNome), MsgBoxCentrada::Ok);
    // A refused name: the row keeps its own.
    MSFG->setTextMatrix(linha, coluna, p->empresa);
    return true;
}

void Janela::Inserir_Click()
{
    if (!m_temMapa || RecusaEscrita())
        return;
    try {
        PropostasMapa::Insere(DbOrcamento, IdMapaComparativo, false);
    } catch (const std::exception &erro) {
        Falhou(erro);
        return;
    }
    CarregaPropostas();
    // Relies on the list placing a new proposal last.
    Seleciona(MSFG->Rows() - 1);
}

void Janela::Copiar_Click()
{
    const int linha = MSFG->Row();
    const PropostasMapa::Proposta *p = PropostaDaLinha(linha);
    if (!m_temMapa || !p)
        return;
    // The question comes before the write check, so on a locked budget the refusal appears only
    // after a yes.
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(8692).arg(p->empresa), MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
        return;
    if (RecusaEscrita())
        return;
    try {
        // A result of 0 means that no copy was made, and it is reported as a name over the maximum
        // length.
        if (PropostasMapa::Copia(DbOrcamento, IdMapaComparativo, p->id) == 0) {
            MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kPropostasNomeLongo).arg(PropostasMapa::ComprimentoNome), MsgBoxCentrada::Ok);
            return;
        }
    } catch (const std::exception &erro) {
        Falhou(erro);
        return;
    }
    CarregaPropostas();
    // The selection stays on the source row, not on the copy.
    Seleciona(linha);
}

void Janela::MSFG_DblClick()
{
    const int linha = MSFG->Row();
    const PropostasMapa::Proposta *p = PropostaDaLinha(linha);
    if (!p || RecusaEscrita())
        return;
    MSFG->setBackColorSel(RGB(128, 128, 0));
    MSFG->select(linha, 0, linha, NumeroColunas - 1);
    // The QPointer turns null if the dialog is destroyed while it runs, and deleting null does
    // nothing.
    if (QPointer<ChildWindow> flags = WindowRegistry::create(QStringLiteral("frmMapaCompGerirEmpresas2"))) {
        flags->setProperty("ID", p->id);
        ui::dialogHost().runModal(*flags);
        delete flags.data();
    } else {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(Linguagens2::TextoNaoDisponivel), MsgBoxCentrada::Ok);
    }
    MSFG->setBackColorSel(RGB(128, 128, 128));
    // Reloads however the dialog was closed, since the flags are written there and not here. Only
    // the row number is used from this point on.
    CarregaPropostas();
    Seleciona(linha);
}

// Escape ends here too. The proposals are already written, so only the window size is left to
// save.
void Janela::Ok_Click()
{
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), kPropostasAltura, QString::number(tw::height(*this)));
    settings::SaveSetting(QStringLiteral("VidAdud"), QStringLiteral("Settings"), kPropostasLargura, QString::number(tw::width(*this)));
    close();
}

void Janela::Form_Resize()
{
    const double w = std::max(tw::width(*MSFG) - 320, 0);
    // The flag columns keep their headers whole; the name takes what is left of its share.
    const auto largura = [&](int coluna, double parte) {
        return std::max(int(std::lround(parte * w)), FuncoesPublicas::LarguraMinimaColuna(*MSFG, coluna));
    };
    const int ativo = largura(ColAtivo, 0.15);
    const int adjudicada = largura(ColAdjudicada, 0.15);
    // With w at 5000 the flags get 750 each and the name 3500. If a header needs 900, both flags
    // take 900 and the name drops to 5000 - 1800 = 3200. In a very narrow grid the name's own
    // minimum wins, and the columns together may exceed w.
    const int nome = std::max(std::min(int(std::lround(0.7 * w)), int(w) - ativo - adjudicada),
                              FuncoesPublicas::LarguraMinimaColuna(*MSFG, ColObra));
    // The id and the order are filled in but kept out of sight.
    MSFG->setColWidth(ColID, 0);
    MSFG->setColWidth(ColObra, nome);
    MSFG->setColWidth(ColAtivo, ativo);
    MSFG->setColWidth(ColOrdem, 0);
    MSFG->setColWidth(ColAdjudicada, adjudicada);
    for (int c = NumeroColunas; c < MSFG->Cols(); ++c)
        MSFG->setColWidth(c, 0);
    tw::setWidth(*Label, std::max(MSFG->ColWidth(ColAtivo), 1));
    JanelaGrelha::Form_Resize();
}
