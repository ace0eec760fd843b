/*
 * Edits the sub-tasks of one task or, when planodepagamentos is set, its payment profile, with
 * five radio buttons in place of the grid. Form_Load reads the plan's tables, whether the task is
 * valid and whether the budget is locked; later operations build a short-lived RegistoSubTarefas
 * from those tables. Actualizar fills m_lista and the grid together, so row r stands for m_lista[r
 * - 1]. Sub-task changes are written as they are made, while a profile is written only on leaving
 * through Sair.
 */
#include "planning/chapterplan/dialogs/frmPlanoCapitulosSubTarefas.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/GuardaEvento.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/grid/FuncoesPublicasGrelha.h"
#include "planning/chapterplan/dialogs/AvisosPlano.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"
#include "platform/ui/KeyCodes.h"

#include <QBoxLayout>
#include <QDebug>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include <algorithm>

namespace tw = ui::twips;
using planning::RegistoSubTarefas;

namespace {

constexpr int kColId = 0, kColOrdem = 1, kColTexto = 2;
constexpr int kTextoEliminar = 6424;

// The position in this array is the value kept in distribuicao_pagamentos: profile 2 shows text
// 17769. Changing the order would give stored values another caption.
constexpr int kPerfis[5] = {17767, 17768, 17769, 17770, 17771};

// An invalid date gives an empty text, so the label shows its caption alone.
QString dataCurta(const QDate &d)
{
    return d.isValid() ? QLocale().toString(d, QLocale::ShortFormat) : QString();
}

} // namespace

frmPlanoCapitulosSubTarefas::frmPlanoCapitulosSubTarefas(QWidget *parent)
    : JanelaGrelha(QStringLiteral("frmPlanoCapitulosSubTarefas"), parent)
{
    MSFG->setCols(4);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    PrimeiraColunaEditavel = kColTexto;
    UltimaColunaEditavel = kColTexto;
    // Indexed by column: the third entry limits the sub-task text to the length its store
    // declares.
    ComprimentoMaximo = {0, 0, RegistoSubTarefas::kComprimentoTexto};
    // The commit writes the selected rows itself, in one transaction.
    GravaApenasLinhaEdicao = true;

    Inserir = CommandB::Novo(QStringLiteral("Inserir"), "Inserir", this);
    CommandB1 = CommandB::Novo(QStringLiteral("Eliminar"), "CommandB1", this);
    Sair = CommandB::Novo(QStringLiteral("Sair"), "Sair", this);
    const QString nome = objectName();
    connect(Inserir, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Inserir_Click", [&] { Inserir_Click(); }); });
    connect(CommandB1, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "CommandB1_Click", [&] { CommandB1_Click(); }); });
    connect(Sair, &CommandB::Click, this, [this, nome](int) { GuardaEvento(nome, "Sair_Click", [&] { Sair_Click(); }); });

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *opcoes = new QVBoxLayout(Frame1);
    for (int i = 0; i < 5; ++i) {
        Option[i] = new QRadioButton(Linguagens2::Traduz(kPerfis[i]), Frame1);
        Option[i]->setObjectName(QStringLiteral("Option%1").arg(i + 1));
        opcoes->addWidget(Option[i]);
    }
    opcoes->addStretch();
    Frame1->hide();

    DispoeGrelhaSobreBotoes({Inserir, CommandB1}, Sair);
    // DispoeGrelhaSobreBotoes has to run first, since the cast takes its layout to be a vertical
    // box without checking. The this-> is needed because the new variable hides the method of the
    // same name.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    QLabel **etiquetas[] = {&Label1, &Label2, &Label3, &Label4, &Label5};
    for (int i = 0; i < 5; ++i) {
        *etiquetas[i] = new QLabel(this);
        (*etiquetas[i])->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        // The labels take positions 0 to 4 and push the item that was first down to 5, so the
        // frame inserted at 6 comes right after it.
        layout->insertWidget(i, *etiquetas[i]);
    }
    layout->insertWidget(6, Frame1, 1);
    // Sair leaves (storing a chosen payment profile); Esc and the close box leave writing nothing.
    DefineBotoesDialogo(Sair, nullptr);
}

void frmPlanoCapitulosSubTarefas::showEvent(QShowEvent *evento)
{
    JanelaGrelha::showEvent(evento);
    if (!m_carregado)
        Form_Load();
}

void frmPlanoCapitulosSubTarefas::Form_Load()
{
    m_carregado = true;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    setWindowTitle(Linguagens2::Traduz(582));
    Label1->setText(Linguagens2::Traduz(445) + QStringLiteral(": ") + nometarefa);
    Label2->setText(Linguagens2::Traduz(559) + QLatin1Char(' ') + dataCurta(datainiciotarefa));
    Label3->setText(Linguagens2::Traduz(560) + QLatin1Char(' ') + dataCurta(dataconclusaotarefa));
    Label4->setText(Linguagens2::Traduz(561) + QLatin1Char(' ') + QString::number(duracaotarefa));
    Label5->setText(Linguagens2::Traduz(546) + QStringLiteral(": ") + dataCurta(datainiciomaistarde));
    MSFG->setTextMatrix(0, kColId, QStringLiteral("ID"));
    MSFG->setTextMatrix(0, kColOrdem, Linguagens2::Traduz(8155));
    MSFG->setTextMatrix(0, kColTexto, Linguagens2::Traduz(549));
    Inserir->setCaption(Linguagens2::Traduz(318));
    CommandB1->setCaption(Linguagens2::Traduz(315));
    Sair->setCaption(Linguagens2::Traduz(414));
    // If the read fails, m_valida ends up false: both buttons are disabled, the list stays empty
    // and Sair stores nothing.
    try {
        m_tabelas = planning::TabelasPlano::doPlaneamento(PlaneamentoID);
        RegistoSubTarefas loja(DbOrcamento, m_tabelas, tarefaID);
        m_valida = loja.tarefaValida();
        m_bloqueado = loja.bloqueado();
    } catch (const std::exception &erro) {
        qWarning() << "frmPlanoCapitulosSubTarefas: task" << tarefaID << "could not be read:" << erro.what();
        m_valida = false;
    }
    // Sub-tasks are kept only under a chapter of the plan.
    Inserir->setEnabled(m_valida);
    CommandB1->setEnabled(m_valida);
    // The same window serves as the profile chooser: the grid and its buttons are hidden, though
    // Actualizar still fills the grid.
    if (planodepagamentos) {
        setWindowTitle(Linguagens2::Traduz(17716));
        MSFG->hide();
        Inserir->hide();
        CommandB1->hide();
        Frame1->setTitle(Linguagens2::Traduz(17716));
        Frame1->show();
        // A profile outside 0 to 4 leaves every button unchecked, which Sair_Click reads as no
        // choice made.
        if (distribuicao_pagamentos >= 0 && distribuicao_pagamentos < 5)
            Option[distribuicao_pagamentos]->setChecked(true);
    }
    // These columns get no width but keep their text; IdLinha reads the sub-task's ID from the
    // first one.
    for (int c : {kColId, kColOrdem, 3})
        MSFG->setColWidth(c, 0);
    MSFG->setColWidth(kColTexto, 6000);
    resize(tw::toPixelsX(7000), tw::toPixelsY(6000));
    resize(size().expandedTo(minimumSizeHint()));
    Actualizar();
}

// The list is cleared before the read, so a failure leaves only the header instead of rows that no
// longer match m_lista.
void frmPlanoCapitulosSubTarefas::Actualizar()
{
    m_lista.clear();
    try {
        if (m_valida)
            m_lista = RegistoSubTarefas(DbOrcamento, m_tabelas, tarefaID).lista();
    } catch (const std::exception &erro) {
        AvisaFalha(erro);
    }
    {
        // This block ends the grid's loading state before Form_Resize sets the column width.
        const CargaGrelha carga(*MSFG);
        EsqueceRealce();
        MSFG->setRows(1);
        MSFG->setRows(int(m_lista.size()) + 1);
        for (std::size_t i = 0; i < m_lista.size(); ++i) {
            const int r = int(i) + 1;
            MSFG->setTextMatrix(r, kColId, QString::number(m_lista[i].id));
            MSFG->setTextMatrix(r, kColOrdem, QString::number(m_lista[i].ordem));
            MSFG->setTextMatrix(r, kColTexto, m_lista[i].texto);
        }
        FuncoesPublicas::AplicaEstiloGrelha(*MSFG);
    }
    Form_Resize();
}

void frmPlanoCapitulosSubTarefas::Form_Resize()
{
    // Leaves 500 twips free with a floor of 1000: a grid 6000 wide gives a text column of 5500,
    // one 1200 wide gives 1000.
    MSFG->setColWidth(kColTexto, std::max(tw::width(*MSFG) - 500, 1000));
    JanelaGrelha::Form_Resize();
}

// Gives 0 for the header and for rows outside the grid; callers take 0 to mean that there is no
// sub-task to act on.
qint64 frmPlanoCapitulosSubTarefas::IdLinha(int linha) const
{
    if (linha < 1 || linha >= MSFG->Rows())
        return 0;
    return MSFG->TextMatrix(linha, kColId).toLongLong();
}

// Returns true when the save was done. Otherwise the list is read again, so callers must not rely
// on m_lista or row positions from before the call.
bool frmPlanoCapitulosSubTarefas::AvisaGravacao(const db::SaveResult &gravado)
{
    // Turns a profile's number into its caption for the message, so 3 appears as text 17770; a
    // number outside 0 to 4 is shown as it is.
    const auto perfil = [](const db::Value &v) {
        const int i = v.toText().trimmed().toInt();
        return i >= 0 && i < 5 ? Linguagens2::Traduz(kPerfis[i]) : v.toText();
    };
    if (MensagemGravacao::Avisa(gravado, {{QStringLiteral("Subtarefa"), MSFG->TextMatrix(0, kColTexto), {}},
                                          {QStringLiteral("distribuicao_pagamentos"), Frame1->title(), perfil}}))
        return true;
    Actualizar();
    return false;
}

bool frmPlanoCapitulosSubTarefas::PodeGravar()
{
    return AvisosPlano::PodeGravar(m_bloqueado);
}

// The cast tells a locked budget, reported by the store as its own exception type, from other
// failures.
void frmPlanoCapitulosSubTarefas::AvisaFalha(const std::exception &erro)
{
    AvisosPlano::AvisaFalha("frmPlanoCapitulosSubTarefas:", erro, dynamic_cast<const RegistoSubTarefas::Bloqueado *>(&erro) != nullptr);
}

void frmPlanoCapitulosSubTarefas::MSFG_KeyDown(int &KeyCode, int Shift)
{
    EdicaoCancelada = false;
    if (KeyCode == ui::vbKeyEscape) {
        // Esc leaves writing nothing.
        KeyCode = 0;
        close();
        return;
    }
    JanelaGrelha::MSFG_KeyDown(KeyCode, Shift);
}

void frmPlanoCapitulosSubTarefas::MSFG_KeyPress(int &KeyAscii)
{
    EdicaoCancelada = false;
    JanelaGrelha::MSFG_KeyPress(KeyAscii);
}

// Returns false only for a cell that holds no sub-task text. A refused or failed save still
// returns true, because the grid has been reloaded with the stored text by then.
bool frmPlanoCapitulosSubTarefas::GravaCelula(int linha, int coluna, const QString &texto)
{
    if (coluna != kColTexto || IdLinha(linha) == 0)
        return false;
    const int atual = MSFG->Row();
    if (PodeGravar()) {
        // The rows as the list read them, taken before anything is written or reloaded,
        // whichever way the selection was made.
        std::vector<db::LoadedRecord> subTarefas;
        // Clamping keeps the end inside the grid, and linha is already a real row, so the walk
        // always meets fim. With linha 4 and LinhaSeleccao 2 it visits rows 4, 3 and 2.
        const int fim = std::clamp(LinhaSeleccao, 1, MSFG->Rows() - 1);
        const int passo = fim >= linha ? 1 : -1;
        for (int r = linha;; r += passo) {
            if (IdLinha(r) != 0 && std::size_t(r - 1) < m_lista.size())
                subTarefas.push_back(m_lista[std::size_t(r - 1)].registo);
            if (r == fim)
                break;
        }
        try {
            AvisaGravacao(RegistoSubTarefas(DbOrcamento, m_tabelas, tarefaID).gravaTexto(std::move(subTarefas), texto));
        } catch (const std::exception &erro) {
            AvisaFalha(erro);
        }
    }
    // Written or refused, the grid shows what is stored.
    Actualizar();
    // The reload may have shortened the list, so the remembered row is capped at the last one;
    // with only the header left there is no row to select.
    if (MSFG->Rows() > 1)
        MSFG->setRow(std::clamp(atual, 1, MSFG->Rows() - 1));
    DesenhaMoldura();
    return true;
}

void frmPlanoCapitulosSubTarefas::Inserir_Click()
{
    if (!m_valida || !PodeGravar())
        return;
    try {
        // With three sub-tasks listed, the first argument is 3: the header row is not counted.
        RegistoSubTarefas(DbOrcamento, m_tabelas, tarefaID).insere(MSFG->Rows() - 1, datainiciotarefa);
    } catch (const std::exception &erro) {
        AvisaFalha(erro);
    }
    Actualizar();
    // The cursor goes to the text of the last row, where typing can start. This also happens after
    // a failed insert, when that row is an older sub-task.
    if (MSFG->Rows() > 1) {
        MSFG->setRow(MSFG->Rows() - 1);
        MSFG->setCol(kColTexto);
    }
    DesenhaMoldura();
}

// The ID is read before the question is asked and the deletion goes by it; the row number only
// serves to put the cursor back. Deleting row 5 of 5 leaves the cursor on row 4.
void frmPlanoCapitulosSubTarefas::CommandB1_Click()
{
    const int linha = MSFG->Row();
    const qint64 id = IdLinha(linha);
    if (!m_valida || id == 0 || !PodeGravar())
        return;
    if (MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kTextoEliminar), MsgBoxCentrada::SimNao) != MsgBoxCentrada::Sim)
        return;
    try {
        RegistoSubTarefas(DbOrcamento, m_tabelas, tarefaID).elimina(id);
    } catch (const std::exception &erro) {
        AvisaFalha(erro);
    }
    Actualizar();
    if (MSFG->Rows() > 1)
        MSFG->setRow(std::clamp(linha, 1, MSFG->Rows() - 1));
    DesenhaMoldura();
}

// Stores the profile only if one is checked and it differs from the value the dialog holds.
// PodeGravar comes last in the condition, so it is asked only when there is something to write.
void frmPlanoCapitulosSubTarefas::Sair_Click()
{
    if (planodepagamentos && m_valida) {
        int escolhido = -1;
        for (int i = 0; i < 5; ++i)
            if (Option[i]->isChecked())
                escolhido = i;
        if (escolhido >= 0 && escolhido != distribuicao_pagamentos && PodeGravar()) {
            try {
                // The profile last known goes along with the new one, so the store can tell that
                // another value was saved in between.
                const db::SaveResult gravado = RegistoSubTarefas(DbOrcamento, m_tabelas, tarefaID).gravaPerfil(distribuicao_pagamentos, escolhido);
                // Another window chose a profile meanwhile: the dialog stays open on the stored one.
                if (!AvisaGravacao(gravado) && gravado.outcome == db::SaveResult::Outcome::Conflict) {
                    // Taking over the stored value makes it the base for the next Sair: leaving at
                    // once writes nothing, and choosing again compares with the current profile.
                    distribuicao_pagamentos = gravado.stored.toText().trimmed().toInt();
                    if (distribuicao_pagamentos >= 0 && distribuicao_pagamentos < 5)
                        Option[distribuicao_pagamentos]->setChecked(true);
                    return;
                }
            } catch (const std::exception &erro) {
                AvisaFalha(erro);
            }
        }
    }
    // Reached after a save, when nothing had to be stored, and also after a refusal or an error;
    // only a conflict keeps the dialog open.
    close();
}
