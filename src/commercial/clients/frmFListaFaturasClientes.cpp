/*
 * Shows the lines of one client document in a grid that is not written back. The caller sets the
 * document's type, number, date, client number and client name as properties before the window is
 * shown; the first show event runs Form_Load, which writes them into the labels and opens the
 * list. Carrega asks ClientesExternos for the lines with those same values and adds a row for
 * each. A failed read is reported in a message and leaves the grid with its heading row alone.
 */
#include "commercial/clients/frmFListaFaturasClientes.h"

#include "commercial/PreparacaoComercial.h"
#include "commercial/data/ClientesExternos.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "platform/ui/FlexGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace {

constexpr int kLinhasNaoLido = 6732;

JanelaListaComercial::Registo linhasRegisto()
{
    JanelaListaComercial::Registo r;
    r.caption = Linguagens2::Traduz(9237);
    r.chaveAltura = QStringLiteral("HFEmissaoPagamento");
    r.chaveLargura = QStringLiteral("WFEmissaoPagamento");
    r.cabecalhos = {Linguagens2::Traduz(8154), Linguagens2::Traduz(3020), Linguagens2::Traduz(591), Linguagens2::Traduz(7237),
                    Linguagens2::Traduz(3021), Linguagens2::Traduz(9238), Linguagens2::Traduz(9239), QString(),
                    Linguagens2::Traduz(5098), Linguagens2::Traduz(9240), QString(), QString(), QString(), QString(), QString()};
    // One width per heading, as shares: 0.22 + 0.42 + 3 × 0.12 = 1. The five that are not 0 sit at
    // the indexes of the Coluna values 3, 4, 6, 8 and 9, so the enum, the headings and this list
    // have to change together.
    r.larguras = {0, 0, 0, 0.22, 0.42, 0, 0.12, 0, 0.12, 0.12, 0, 0, 0, 0, 0};
    r.procuraPrimeira = 2;
    r.procuraUltima = 0;
    return r;
}

// An absent amount gives an empty cell, while a stored 0 is still written as an amount; 12345
// cents become 123.45 before they are formatted with two decimals.
QString linhasMontante(const std::optional<qint64> &centimos)
{
    return centimos ? FuncoesPublicas::FormataNumero(FuncoesPublicas::DeUnidades(*centimos, 2), 2) : QString();
}

} // namespace

frmFListaFaturasClientes::frmFListaFaturasClientes(QWidget *parent)
    : JanelaListaComercial(QStringLiteral("frmFListaFaturasClientes"), linhasRegisto(), parent)
{
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Cancelar = CommandB::Novo(Linguagens2::Traduz(220), "Cancelar", this, true);
    Cancelar->hide();
    connect(Cancelar, &CommandB::Click, this, [this](int) { close(); });

    auto *cabecalho = new QHBoxLayout;
    cabecalho->addWidget(Label1);
    cabecalho->addStretch();
    cabecalho->addWidget(Label2);
    cabecalho->addStretch();
    cabecalho->addWidget(Label4);
    auto *tira = new QHBoxLayout;
    tira->addWidget(Label3);
    tira->addStretch();
    tira->addWidget(Cancelar);
    tira->addWidget(Ok);
    // Qt gives a widget one layout, so this window, which arranges its own rows here, must not
    // have another set on it.
    auto *tudo = new QVBoxLayout(this);
    tudo->addLayout(cabecalho);
    tudo->addWidget(MSFG, 1);
    tudo->addLayout(tira);
    MSFG->setMinimumSize(480, 160);
    DefineBotoesDialogo(Ok, nullptr);
    resize(size().expandedTo(minimumSizeHint()));
}

void frmFListaFaturasClientes::showEvent(QShowEvent *evento)
{
    JanelaListaComercial::showEvent(evento);
    // The load waits for the first show because the properties it reads are set after
    // construction; the flag keeps a later show from loading again.
    if (!m_carregado)
        Form_Load();
}

bool frmFListaFaturasClientes::Form_Load()
{
    m_carregado = true;
    PreparacaoComercial::LePastas();
    FuncoesPublicas::PintaCabecalhoEmpresa(*MSFG);
    Label1->setText(Linguagens2::Traduz(9241) + nomecliente);
    Label2->setText(Linguagens2::Traduz(9242) + tipodocumento + Linguagens2::Traduz(9243) + QString::number(ndocumento));
    Label4->setText(Linguagens2::Traduz(9244) + QLocale().toString(datadestedocumento, QLocale::ShortFormat));
    Ok->setCaption(Linguagens2::Traduz(204));
    AbreLista();
    for (int c : {1, 2})
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignLeftCenter);
    for (int c : {colSemIva, colIva, colTotal})
        MSFG->setColAlignment(c, ui::FlexGrid::flexAlignRightCenter);
    return true;
}

void frmFListaFaturasClientes::Carrega(const QString &)
{
    CargaGrelha carga(*MSFG);
    MSFG->setRows(1);
    std::vector<ClientesExternos::LinhaDocumento> linhas;
    try {
        linhas = ClientesExternos::LinhasDocumento(PastaDadosEmpresa, cliente, tipodocumento, ndocumento, datadestedocumento);
    } catch (const std::exception &e) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kLinhasNaoLido).arg(ClientesExternos::Descreve(e)), MsgBoxCentrada::Aviso);
        return;
    }
    for (const ClientesExternos::LinhaDocumento &l : linhas) {
        // Cells are listed from column 1, the grid's column 0 being left out, hence the - 1: nine
        // cells reach colTotal, 9, at index 8.
        QStringList c(9);
        c[colObra - 1] = l.obra;
        c[colDescricao - 1] = l.descricao;
        c[colSemIva - 1] = linhasMontante(l.semIva);
        c[colIva - 1] = linhasMontante(l.iva);
        c[colTotal - 1] = linhasMontante(l.total());
        AcrescentaLinha(0, c);
    }
}
