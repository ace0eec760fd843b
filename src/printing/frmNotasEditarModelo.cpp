#include "printing/frmNotasEditarModelo.h"

#include "budget/pricedb/SegurancaBaseDados.h"
#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "printing/ControlosImpressao.h"
#include "printing/NotasImpressao.h"
#include "printing/RegistoRelatorios.h"
#include "printing/TextosImpressao.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

frmNotasEditarModelo::frmNotasEditarModelo(bool cabecalho, QWidget *parent) : QDialog(parent), m_cabecalho(cabecalho)
{
    setObjectName(QStringLiteral("frmNotasEditarModelo"));
    setWindowTitle(Linguagens2::Traduz(cabecalho ? TextosImpressao::ModeloCabecalho : TextosImpressao::ModeloRodape));
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Ok = ControlosImpressao::Botao(Linguagens2::Traduz(TextosImpressao::Ok), "Ok", this);
    Cancelar = ControlosImpressao::Botao(Linguagens2::Traduz(TextosImpressao::Cancelar), "Cancelar", this);
    auto *botoes = BarraBotoes::Linha({Ok, Cancelar});
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Text1, 1);
    layout->addLayout(botoes);
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });

    Text1->setPlainText(NotasImpressao::LeOuAvisa(DbBaseDados, cabecalho));
}

void frmNotasEditarModelo::Ok_Click()
{
    if (!DbBaseDados.isOpen()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(TextosImpressao::SemBaseDados), MsgBoxCentrada::Informacao);
        return;
    }
    // The template belongs to the price database's administrator.
    if (!::VerificaAdministrador())
        return;
    if (NotasImpressao::GravaOuAvisa(DbBaseDados, m_cabecalho, Text1->toPlainText()))
        accept();
}

void frmNotasEditarModelo::Cancelar_Click()
{
    reject();
}
