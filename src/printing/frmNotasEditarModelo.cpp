#include "printing/frmNotasEditarModelo.h"

#include "common/CommandB.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/MsgBoxCentrada.h"
#include "printing/NotasImpressao.h"
#include "printing/RegistoRelatorios.h"
#include "printing/TextosImpressao.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {


CommandB *modeloBotao(const QString &legenda, const char *nome, QWidget *pai)
{
    CommandB::Propriedades p;
    p.Caption = legenda;
    auto *botao = new CommandB(p, pai);
    botao->setObjectName(QString::fromLatin1(nome));
    return botao;
}

} // namespace

frmNotasEditarModelo::frmNotasEditarModelo(bool cabecalho, QWidget *parent) : QDialog(parent), m_cabecalho(cabecalho)
{
    setObjectName(QStringLiteral("frmNotasEditarModelo"));
    setWindowTitle(Linguagens2::Traduz(cabecalho ? TextosImpressao::ModeloCabecalho : TextosImpressao::ModeloRodape));
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Ok = modeloBotao(Linguagens2::Traduz(TextosImpressao::Ok), "Ok", this);
    Cancelar = modeloBotao(Linguagens2::Traduz(TextosImpressao::Cancelar), "Cancelar", this);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Ok);
    botoes->addWidget(Cancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Text1, 1);
    layout->addLayout(botoes);
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    connect(Cancelar, &CommandB::Click, this, [this] { Cancelar_Click(); });

    try {
        Text1->setPlainText(NotasImpressao::Le(DbBaseDados, cabecalho));
    } catch (const std::exception &erro) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(1008) + QLatin1Char('\n') + QString::fromUtf8(erro.what()), 48);
    }
}

void frmNotasEditarModelo::Ok_Click()
{
    if (!DbBaseDados.isOpen()) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(TextosImpressao::SemBaseDados), 64);
        return;
    }
    // The template belongs to the price database's administrator.
    if (!RegistoRelatorios::VerificaAdministrador())
        return;
    try {
        NotasImpressao::Grava(DbBaseDados, m_cabecalho, Text1->toPlainText());
    } catch (const std::exception &erro) {
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(TextosImpressao::NaoGravou) + QLatin1Char('\n') + QString::fromUtf8(erro.what()), 48);
        return;
    }
    accept();
}

void frmNotasEditarModelo::Cancelar_Click()
{
    reject();
}
