/*
 * Lists the entities with their totals under a line for the retentions, and edits the name and
 * observations of one entity in a second dialog. Form_Load checks the user's right and starts the
 * first load; after an insertion or a double click Carrega rebuilds the whole list from the
 * database. The editor reads its entity by Id, keeps it as the reference for saving, and reads it
 * again after a conflict. Each load or save opens the database for itself.
 */
#include "guarantees/windows/frmGarantiasEntidades.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/FuncoesPublicasSistema.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "guarantees/data/DadosGarantias.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"

#include <QDebug>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
constexpr int kEntidadesNaoLidas = 6794;
constexpr int kEntidadesLonga = 6796;
constexpr int kEntidadesNaoGravou = 6797;
// Longest name or observation accepted, also put into the message that refuses a longer one.
constexpr int kEntidadesComprimento = 255;
constexpr int kEntidadesRetencao = 9714;
constexpr int kEntidadesSemEliminar = 9971;
constexpr int kEntidadesPedeNome = 9972;

// The order is the order of the cells given to AcrescentaLinha in Carrega. The visible shares,
// 0.45, 0.20 and 0.35, add up to 1, so changing one means changing another; Id has a share of 0.
std::vector<JanelaGarantias::Coluna> entidadesColunas()
{
    using F = ui::FlexGrid;
    return {{QStringLiteral("Id"), 0},
            {Linguagens2::Traduz(7231), 0.45, F::flexAlignLeftCenter},
            {Linguagens2::Traduz(7232), 0.20, F::flexAlignRightCenter},
            {Linguagens2::Traduz(7233), 0.35, F::flexAlignLeftCenter}};
}

// Each text is measured by itself: 255 characters pass, 256 do not. The user is told here, so
// callers just stop on false.
bool entidadesCabe(const QString &nome, const QString &obs)
{
    if (nome.size() <= kEntidadesComprimento && obs.size() <= kEntidadesComprimento)
        return true;
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEntidadesLonga).arg(kEntidadesComprimento), MsgBoxCentrada::Aviso);
    return false;
}

} // namespace

frmGarantiasEntidades::frmGarantiasEntidades(QWidget *parent)
    : JanelaGarantias(QStringLiteral("frmGarantiasEntidades"), Linguagens2::Traduz(7234), entidadesColunas(), QString(),
                      QString(), parent)
{
    Inserir = CommandB::Novo(Linguagens2::Traduz(318), "Inserir", this);
    connect(Inserir, &CommandB::Click, this, [this](int) { Inserir_Click(); });
    Remover = CommandB::Novo(Linguagens2::Traduz(315), "Remover", this);
    connect(Remover, &CommandB::Click, this, [this](int) { Remover_Click(); });
    // The two buttons must exist before they are laid out; Ok is the one inherited from
    // JanelaGarantias.
    DispoeGrelhaSobreBotoes({Inserir, Remover}, Ok);
    resize(700, 450);
}

// False means only that the right is missing. A database that cannot be opened or read still gives
// true, and the window shows an empty list after the message.
bool frmGarantiasEntidades::Form_Load()
{
    if (!Autorizado())
        return false;
    Abre();
    return true;
}

void frmGarantiasEntidades::Carrega()
{
    CargaGrelha carga(*MSFG);
    // Row 0 holds the headers and stays; without this a reload would add its lines below the old
    // ones.
    MSFG->setRows(1);
    std::optional<db::Database> base = AbreBase(true);
    if (!base)
        return;
    try {
        const DadosGarantias::Retencoes lidas = DadosGarantias::LeRetencoes(PastaDadosEmpresa, *base, FuncoesPublicas::VerificaAcessoPasta);
        AvisaFaturacao(lidas.erro);
        QString retencoes;
        // When the invoicing could not be read the total stays blank, since a 0 would pass for a
        // real amount; the entities are listed all the same. A work without a value adds nothing:
        // 100, none and 50 give 150.
        if (lidas.erro.isEmpty()) {
            double soma = 0;
            for (const auto &obra : lidas.obras)
                soma += obra.second.value_or(0);
            retencoes = FuncoesPublicas::FormataNumero(soma, 0);
        }
        // Id 0 marks this line as having no record, which is what MSFG_DblClick tests.
        AcrescentaLinha(0, {QString(), Linguagens2::Traduz(kEntidadesRetencao), retencoes, QString()});
        // An entity without a sum gets an empty cell, distinct from a sum of 0.
        for (const DadosGarantias::Entidade &e : DadosGarantias::Entidades(*base))
            AcrescentaLinha(e.id, {QString::number(e.id), e.entidade, e.soma ? FuncoesPublicas::FormataNumero(*e.soma, 0) : QString(),
                                   e.obs});
    } catch (const std::exception &e) {
        qWarning() << "frmGarantiasEntidades: the entities could not be read:" << e.what();
        // The failure may come after some lines were added; they are dropped so that a partial
        // list is not taken for the full one.
        MSFG->setRows(1);
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEntidadesNaoLidas), MsgBoxCentrada::Aviso);
    }
    // Heights depend on the wrapped texts, so they are worked out once the lines are in.
    AjustaAlturas();
}

// An empty or blank answer ends without a message. The name is checked before the database is
// opened for writing, and is passed on as typed, outer spaces included.
void frmGarantiasEntidades::Inserir_Click()
{
    const QString nome = MsgBoxCentrada::PedeTexto(Linguagens2::Traduz(kEntidadesPedeNome));
    if (nome.trimmed().isEmpty() || !entidadesCabe(nome, QString()))
        return;
    std::optional<db::Database> base = AbreBase(false);
    if (!base)
        return;
    try {
        DadosGarantias::InsereEntidade(*base, nome);
    } catch (const std::exception &e) {
        qWarning() << "frmGarantiasEntidades: the entity could not be stored:" << e.what();
        MsgBoxCentrada::MostraMensagem(MensagemGravacao::TextoFalha(e, Linguagens2::Traduz(kEntidadesNaoGravou)), MsgBoxCentrada::Aviso);
        return;
    }
    Carrega();
}

// Entities are not deleted from this window: the button only explains that, and no record is
// touched.
void frmGarantiasEntidades::Remover_Click()
{
    MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kEntidadesSemEliminar), MsgBoxCentrada::Ok);
}

void frmGarantiasEntidades::MSFG_DblClick()
{
    const int linha = MSFG->Row();
    // The retention line has no entity behind it.
    if (linha < 1 || linha >= MSFG->Rows() || MSFG->RowData(linha) <= 0)
        return;
    MarcaLinha(linha, kCorEmEdicao);
    frmGarantiasEntidadesEditar editor(this);
    editor.Id = MSFG->RowData(linha);
    // If the entity cannot be loaded the editor is not shown, but the list is still refilled, so
    // an entity deleted elsewhere disappears from it.
    if (editor.Form_Load())
        ui::dialogHost().runModal(editor);
    Carrega();
    // Marked after Carrega because the reload rebuilds the lines.
    MarcaLinha(linha, kCorDepois);
}

frmGarantiasEntidadesEditar::frmGarantiasEntidadesEditar(QWidget *parent)
    : ChildWindow(QStringLiteral("frmGarantiasEntidadesEditar"), parent)
{
    setWindowTitle(Linguagens2::Traduz(7231));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Ok = CommandB::Novo(Linguagens2::Traduz(204), "Ok", this);
    CommandB1 = CommandB::Novo(Linguagens2::Traduz(220), "CommandB1", this);
    connect(Ok, &CommandB::Click, this, [this](int) { Ok_Click(); });
    connect(CommandB1, &CommandB::Click, this, [this](int) { CommandB1_Click(); });
    auto *campos = new QFormLayout;
    campos->addRow(Linguagens2::Traduz(7226), Text1);
    campos->addRow(Linguagens2::Traduz(7235), Text2);
    auto *botoes = BarraBotoes::Linha({Ok, CommandB1});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addStretch();
    layout->addLayout(botoes);
    DefineBotoesDialogo(Ok, CommandB1);
    resize(QSize(480, 150).expandedTo(minimumSizeHint()));
}

// Also called by Ok_Click after a conflict, so it must be able to run again on an open window: it
// replaces m_lida and both texts together, keeping the reference equal to what is shown.
bool frmGarantiasEntidadesEditar::Form_Load()
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    std::optional<db::Database> base = JanelaGarantias::AbreBase(true);
    if (!base)
        return false;
    try {
        if (const std::optional<DadosGarantias::Entidade> e = DadosGarantias::LeEntidade(*base, Id)) {
            m_lida = *e;
            Text1->setText(e->entidade);
            Text2->setText(e->obs);
            return true;
        }
    } catch (const std::exception &e) {
        qWarning() << "frmGarantiasEntidadesEditar: the entity could not be read:" << e.what();
    }
    MensagemGravacao::AvisaEliminado();
    return false;
}

void frmGarantiasEntidadesEditar::Ok_Click()
{
    if (!entidadesCabe(Text1->text(), Text2->text()))
        return;
    std::optional<db::Database> base = JanelaGarantias::AbreBase(false);
    if (!base)
        return;
    try {
        // m_lida tells GravaEntidade what the user started from. Avisa answers false when the
        // entity was not stored, and the field names let it pair each field with its box.
        const db::SaveResult r = DadosGarantias::GravaEntidade(*base, m_lida, Text1->text(), Text2->text());
        if (!MensagemGravacao::Avisa(r, MensagemGravacao::CamposDasCaixas({{QStringLiteral("entidade"), Text1}, {QStringLiteral("obs"), Text2}}))) {
            // Changed meanwhile: the editor shows the entity as it is stored now. Gone: it closes,
            // as every editor does after saying so.
            if (r.outcome != db::SaveResult::Outcome::Gone) {
                Form_Load();
                return;
            }
        } else {
            // Set only on a real save; after Gone the window closes with it still false.
            m_gravado = true;
        }
    } catch (const std::exception &e) {
        qWarning() << "frmGarantiasEntidadesEditar: the entity could not be stored:" << e.what();
        MsgBoxCentrada::MostraMensagem(MensagemGravacao::TextoFalha(e, Linguagens2::Traduz(kEntidadesNaoGravou)), MsgBoxCentrada::Aviso);
        // An exception leaves the editor open with the typed texts, ready for another try.
        return;
    }
    close();
}

void frmGarantiasEntidadesEditar::CommandB1_Click()
{
    close();
}
