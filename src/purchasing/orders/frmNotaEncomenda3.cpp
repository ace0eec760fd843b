/*
 * Builds the dialog that asks for an order's kind and sends the answer to the map's row. Form_Load
 * reads that row into m_lida, and Ok_Click hands the same copy, together with the two choices, to
 * NotaEncomenda::DefineTipo, whose result MensagemGravacao tells the user. MapaCompID must hold
 * the map's ID before Form_Load runs, because both the read and the write use it.
 */
#include "purchasing/orders/frmNotaEncomenda3.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "printing/ControlosImpressao.h"
#include "purchasing/orders/NotaEncomenda.h"
#include "purchasing/orders/ComumEncomenda.h"

#include <QCheckBox>
#include <QDebug>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

frmNotaEncomenda3::frmNotaEncomenda3(QWidget *parent) : JanelaEncomenda(QStringLiteral("frmNotaEncomenda3"), parent)
{
    setTag(QString::fromLatin1(TagSemSeparador));
    setWindowTitle(Linguagens2::Traduz(9532));
    Label1 = new QLabel(Linguagens2::Traduz(9533), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Option1 = ControlosImpressao::Cria<QRadioButton>(Linguagens2::Traduz(7255), "Option1", this);
    Option2 = ControlosImpressao::Cria<QRadioButton>(Linguagens2::Traduz(9534), "Option2", this);
    Check1 = ControlosImpressao::Cria<QCheckBox>(Linguagens2::Traduz(9535), "Check1", this);
    Ok = ControlosImpressao::Botao(Linguagens2::Traduz(221), "Ok", this);
    Cancelar = ControlosImpressao::Botao(Linguagens2::Traduz(220), "Cancelar", this);
    // A supply is what most orders are: it is chosen first, and the contract box shows only
    // for a subcontract.
    Option1->setChecked(true);
    // Ticked while still hidden, so choosing the subcontract offers the contract by default.
    Check1->setChecked(true);
    Check1->setVisible(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Option1);
    layout->addWidget(Option2);
    layout->addWidget(Check1);
    layout->addLayout(BarraBotoes::Linha({Ok, Cancelar}));

    connect(Option1, &QRadioButton::clicked, this, [this] { Option1_Click(); });
    connect(Option2, &QRadioButton::clicked, this, [this] { Option2_Click(); });
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });
    DefineBotoesDialogo(Ok, Cancelar);
}

void frmNotaEncomenda3::Form_Load()
{
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    try {
        // A throw leaves m_lida empty, the same state as a row that was not found, so Ok_Click
        // then writes nothing.
        m_lida = NotaEncomenda::Le(DbOrcamento, MapaCompID);
    } catch (const std::exception &erro) {
        qWarning() << "The order of map" << MapaCompID << "could not be read:" << erro.what();
    }
}

void frmNotaEncomenda3::Option1_Click()
{
    // Hiding keeps the tick: going to the supply and back shows the box as the user left it.
    Check1->setVisible(false);
}

void frmNotaEncomenda3::Option2_Click()
{
    Check1->setVisible(true);
}

void frmNotaEncomenda3::Ok_Click()
{
    // Tested before any write; a refusal also closes the dialog and drops the choice.
    if (ComumEncomenda::RecusaOrcamentoBloqueado()) {
        close();
        return;
    }
    try {
        if (!m_lida) {
            MensagemGravacao::AvisaEliminado();
        } else {
            // Another user who chose the kind meanwhile chose one of these: the kind is named by
            // the choice the user reads.
            const auto tipo = [this](const db::Value &v) { return (v.toBool() ? Option1 : Option2)->text(); };
            // The row as first read goes along with the new choices, so the save has something to
            // compare with. The list gives each field its caption: an EFornecedor of true reads as
            // Option1's text, false as Option2's.
            MensagemGravacao::Avisa(NotaEncomenda::DefineTipo(DbOrcamento, MapaCompID, *m_lida, Option1->isChecked(), Check1->isChecked()),
                                    {{QStringLiteral("EFornecedor"), MensagemGravacao::RotuloSemDoisPontos(Label1->text()), tipo},
                                     {QStringLiteral("Contrato"), Check1->text(), {}}});
        }
    } catch (const std::exception &erro) {
        qWarning() << "The kind of the order of map" << MapaCompID << "could not be stored:" << erro.what();
        MsgBoxCentrada::MostraMensagem(MsgOperacaoFalhou, MsgBoxCentrada::Aviso);
    }
    // Reached after a save, a reported conflict and a caught failure alike: the dialog does not
    // stay open for another try.
    close();
}

void frmNotaEncomenda3::Cancelar_Click()
{
    close();
}
