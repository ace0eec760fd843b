/*
 * Lists the works held in the outside program's stk01 table and lets one be opened in a small
 * modal dialog. A load goes through Carrega, which turns each record into a grid row of code,
 * description and state, leaving out concluded works while the check box is ticked. A double click
 * copies the row into frmFObras2, runs it, and compares the accepted values with the row, which
 * still holds the old ones. A difference is only put into words and shown; neither the table nor
 * the grid is changed here.
 */
#include "commercial/suppliers/frmFObras.h"

#include "commercial/PreparacaoComercial.h"
#include "common/controls/LimiteTexto.h"
#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "common/grid/AvisoGrelhaVazia.h"
#include "costcontrol/data/LancamentosLedgora.h"
#include "firm/TabelasExternas.h"
#include "platform/ui/DialogHost.h"
#include "platform/ui/FlexGrid.h"
#include "platform/xbase/Table.h"
#include "platform/xbase/XbaseError.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int kObrasAlteracao = 6706;
constexpr int kObrasNota = 6707;
constexpr int kObrasIlegiveis = 6708;
constexpr int kObrasSemPrograma = 8967;

// The two state texts serve as data too: Carrega writes them in the state column and MSFG_DblClick
// compares the cell with this one. Both must come from the same function and the same language.
QString obrasEmExecucao() { return Linguagens2::Traduz(9352); }
QString obrasConcluida() { return Linguagens2::Traduz(9353); }

JanelaListaComercial::Registo obrasRegisto()
{
    JanelaListaComercial::Registo r;
    r.caption = Linguagens2::Traduz(9354);
    r.chaveAltura = QStringLiteral("HFObras");
    r.chaveLargura = QStringLiteral("WFObras");
    // Headings and widths follow the grid's column order. The first column, which takes the record
    // number, has zero width, and the other three share the whole: 0.35 + 0.45 + 0.20 = 1.
    r.cabecalhos = {Linguagens2::Traduz(8154), Linguagens2::Traduz(7237), Linguagens2::Traduz(3021), Linguagens2::Traduz(9355)};
    r.larguras = {0, 0.35, 0.45, 0.20};
    r.procuraPrimeira = frmFObras::colDescricao;
    r.procuraUltima = 0;
    return r;
}

} // namespace

frmFObras::frmFObras(QWidget *parent)
    : JanelaListaComercial(QStringLiteral("frmFObras"), obrasRegisto(), parent)
{
    Check1 = new QCheckBox(Linguagens2::Traduz(9327), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setChecked(true);
    // The clicked signal comes from the user's action, not from setChecked, so ticking the box in
    // code does not reload the list.
    connect(Check1, &QCheckBox::clicked, this, [this] { Actualizar(); });
    // Sites are added in the outside program.
    NovaLinha = CommandB::Novo(Linguagens2::Traduz(9356), "NovaLinha", this);
    NovaLinha->setEnabled(false);
    UltimaColunaEditavel = 0;
    DispoeBotoes({Check1, NovaLinha});
}

void frmFObras::Form_Load()
{
    // Comes before the list is opened, because Carrega looks for stk01 in PastaDadosEmpresa.
    PreparacaoComercial::LePastas();
    AbreLista();
}

void frmFObras::Carrega(const QString &)
{
    CargaGrelha carga(*MSFG);
    // Only the heading row stays, so every load starts from an empty list, also when it ends
    // early.
    MSFG->setRows(1);
    const bool activas = Check1->isChecked();
    // The works of the outside program: a firm without one has none to list, and is told why,
    // once a session by the notice and every time over the empty list.
    FuncoesPublicas::AvisoGrelhaVazia(*MSFG, QString());
    if (!LancamentosLedgora::ProgramaDefinido()) {
        FuncoesPublicas::AvisoGrelhaVazia(*MSFG, Linguagens2::Traduz(kObrasSemPrograma));
        if (const std::optional<QString> aviso = LancamentosLedgora::AvisoSemPrograma())
            MsgBoxCentrada::MostraMensagem(*aviso, MsgBoxCentrada::Informacao);
        return;
    }
    try {
        const xbase::Table stk01 = xbase::Table::open(PastaDadosEmpresa, QStringLiteral("stk01"));
        const int codigo = stk01.requireColumn(QStringLiteral("codigo"));
        const int desc1 = stk01.requireColumn(QStringLiteral("desc1"));
        const int cancelado = stk01.requireColumn(QStringLiteral("cancelado"));
        stk01.scan([&](const xbase::Row &r) {
            const db::Value c = r.value(cancelado);
            // A null in cancelado counts as still in execution.
            const bool concluida = !c.isNull() && c.toBool();
            // With the box ticked a concluded work is skipped; with it clear both states are
            // listed.
            if (!(activas && concluida))
                AcrescentaLinha(r.recno(), {r.value(codigo).toText(), r.value(desc1).toText(), concluida ? obrasConcluida() : obrasEmExecucao()});
            return true;
        });
    } catch (const xbase::Error &e) {
        // An error can come halfway through the scan; the rows already added are dropped so that a
        // partial list is not taken for the full one.
        MSFG->setRows(1);
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kObrasIlegiveis).arg(TabelasExternas::DescreveErro(e)), MsgBoxCentrada::Aviso);
    }
}

// Returns an empty text when nothing changed. Outer spaces do not count: "Muro " against "Muro"
// with the same state is no change, but the same pair with another state is.
QString frmFObras::Alteracao(const QString &codigo, const QString &descricaoAntes, bool concluidaAntes, const QString &descricao,
                             bool concluida)
{
    if (descricao.trimmed() == descricaoAntes.trimmed() && concluida == concluidaAntes)
        return {};
    // The three texts go in with one arg call, so a "%1" typed in the description is not replaced
    // in turn.
    return Linguagens2::Traduz(kObrasAlteracao).arg(codigo, descricao.left(200),
                                                    concluida ? obrasConcluida() : obrasEmExecucao());
}

void frmFObras::MSFG_DblClick()
{
    const int linha = MSFG->Row();
    // Row 0 holds the headings and is no work.
    if (linha < 1 || linha >= MSFG->Rows())
        return;
    frmFObras2 dialogo(this);
    dialogo.novaobra = false;
    dialogo.estaobra = MSFG->TextMatrix(linha, colObra);
    dialogo.descricao = MSFG->TextMatrix(linha, colDescricao);
    // Any text other than the execution one is read as concluded.
    dialogo.concluida = MSFG->TextMatrix(linha, colEstado) != obrasEmExecucao();
    dialogo.Form_Load();
    ui::dialogHost().runModal(dialogo);
    if (!dialogo.aceite())
        return;
    // The old values are read from the grid again, since Ok_Click has overwritten the dialog's own
    // fields by now.
    const QString alteracao = Alteracao(dialogo.estaobra, MSFG->TextMatrix(linha, colDescricao),
                                        MSFG->TextMatrix(linha, colEstado) != obrasEmExecucao(), dialogo.descricao, dialogo.concluida);
    if (!alteracao.isEmpty())
        MsgBoxCentrada::MostraMensagem(alteracao, MsgBoxCentrada::Informacao);
}

frmFObras2::frmFObras2(QWidget *parent)
    : ChildWindow(QStringLiteral("frmFObras2"), parent)
{
    setWindowTitle(QStringLiteral("Form1"));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    LimiteTexto::Para(*Text2, 20);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    LimiteTexto::Para(*Text1, 199);
    Option1 = new QRadioButton(obrasEmExecucao(), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option2 = new QRadioButton(obrasConcluida(), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Nota = new QLabel(Linguagens2::Traduz(kObrasNota), this);
    Nota->setObjectName(QStringLiteral("Nota"));
    Nota->setWordWrap(true);
    Ok = CommandB::Novo(Linguagens2::Traduz(204), "Ok", this);
    CommandB1 = CommandB::Novo(Linguagens2::Traduz(220), "CommandB1", this);
    connect(Ok, &CommandB::Click, this, [this](int) { Ok_Click(); });
    connect(CommandB1, &CommandB::Click, this, [this](int) { CommandB1_Click(); });

    auto *campos = new QFormLayout;
    campos->addRow(Linguagens2::Traduz(7228), Text2);
    campos->addRow(Linguagens2::Traduz(8335), Text1);
    auto *estado = new QHBoxLayout;
    estado->addWidget(Option1);
    estado->addWidget(Option2);
    estado->addStretch();
    campos->addRow(QString(), estado);
    auto *botoes = BarraBotoes::Linha({Ok, CommandB1});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addWidget(Nota);
    layout->addStretch();
    layout->addLayout(botoes);
    DefineBotoesDialogo(Ok, CommandB1);
    // The state of a new work, for which Form_Load returns before choosing one. The two buttons
    // share a parent, so checking one clears the other.
    Option1->setChecked(true);
    // Measured once the layout is filled: a minimum hint of 560 by 200 gives 560 by 220.
    resize(QSize(520, 220).expandedTo(minimumSizeHint()));
}

void frmFObras2::Form_Load()
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    // The code can be typed only for a new work; for an existing one it identifies the row.
    Text2->setReadOnly(!novaobra);
    if (novaobra)
        return;
    setWindowTitle(estaobra);
    Text2->setText(estaobra);
    Text1->setText(descricao);
    (concluida ? Option2 : Option1)->setChecked(true);
}

// Hands the typed values back through the fields the caller filled, which it reads after the modal
// run. The code in Text2 is not copied back.
void frmFObras2::Ok_Click()
{
    descricao = Text1->text();
    concluida = Option2->isChecked();
    m_aceite = true;
    close();
}

// Closes with m_aceite untouched and the fields as the caller set them, so the caller stops there.
void frmFObras2::CommandB1_Click()
{
    close();
}
