#include "hr/employees/frmACEditar2.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "common/Relogio.h"
#include "hr/data/EsquemaRecursosHumanos.h"
#include "hr/data/RegistoMes.h"
#include "platform/db/Recordset.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int kAnosNaoGravou = 6783;

QString anosDias(double dias)
{
    return FuncoesPublicas::FormataNumero(dias, 0);
}

} // namespace

frmACEditar2::frmACEditar2(QWidget *parent) : ChildWindow(QStringLiteral("frmACEditar2"), parent)
{
    setWindowTitle(Linguagens2::Traduz(9148));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new QLabel(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text3 = new QLabel(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Label3 = new QLabel(Linguagens2::Traduz(9152), this);
    auto marca = [this](const char *nome, const QString &texto) {
        auto *c = new QCheckBox(texto, this);
        c->setObjectName(QLatin1String(nome));
        c->setEnabled(false);
        return c;
    };
    Check1 = marca("Check1", Linguagens2::Traduz(417));
    Check2 = marca("Check2", Linguagens2::Traduz(9149));
    Check3 = marca("Check3", Linguagens2::Traduz(9150));
    MSFG = new ui::FlexGrid(this);
    MSFG->setObjectName(QStringLiteral("MSFG"));
    MSFG->setCols(7);
    MSFG->setRows(1);
    MSFG->setFixedRows(1);
    MSFG->setFixedCols(1);
    MSFG->setWordWrap(true);
    MSFG->setMinimumHeight(ui::twips::toPixelsY(400 + 8 * 250));
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    Ok = new CommandB(this);
    Ok->setObjectName(QStringLiteral("Ok"));
    Ok->setCaption(Linguagens2::Traduz(204));
    Ok->setMinimumSize(ui::twips::toPixelsX(1335), ui::twips::toPixelsY(375));

    auto *dados = new QGridLayout;
    dados->addWidget(Text1, 0, 0, 1, 4);
    dados->addWidget(new QLabel(Linguagens2::Traduz(9155), this), 1, 0);
    dados->addWidget(Text2, 1, 1);
    dados->addWidget(Check1, 1, 2);
    dados->addWidget(Label3, 2, 0);
    dados->addWidget(Text3, 2, 1);
    dados->addWidget(Check2, 3, 0, 1, 4);
    dados->addWidget(Check3, 4, 0, 1, 4);
    dados->setColumnStretch(3, 1);
    auto *botoes = BarraBotoes::Linha({Ok});
    auto *janela = new QVBoxLayout(this);
    janela->addLayout(dados);
    janela->addWidget(new QLabel(Linguagens2::Traduz(9158), this));
    janela->addWidget(MSFG, 1);
    janela->addWidget(Label5);
    janela->addWidget(Label6);
    janela->addLayout(botoes);
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, TamanhoFonteGeral);
    resize(QSize(ui::twips::toPixelsX(8000), ui::twips::toPixelsY(7000)).expandedTo(minimumSizeHint()));
}

void frmACEditar2::setFuncionarioID(qint64 id)
{
    m_id = id;
    std::optional<QDate> admissao;
    try {
        db::Database base = db::Database::open(EsquemaRecursosHumanos::CaminhoFicheiro(PastaControlo), db::Database::Mode::ReadOnly);
        db::Recordset rs = base.openRecordset(QStringLiteral("SELECT * FROM funcionarios WHERE id = ?"), {id});
        m_registo = db::LoadedRecord::load(base, QStringLiteral("funcionarios"), QStringLiteral("id"), id, {QStringLiteral("nome")});
        if (!rs.eof()) {
            Text1->setText(rs.value(QStringLiteral("nome")).toText());
            admissao = RegistoMes::DiaGuardado(rs.value(QStringLiteral("dataadmissao")));
            const std::optional<QDate> saida = RegistoMes::DiaGuardado(rs.value(QStringLiteral("datasaida")));
            Text2->setText(admissao ? admissao->toString(QStringLiteral("dd/MM/yyyy")) : QString());
            Text3->setText(saida ? saida->toString(QStringLiteral("dd/MM/yyyy")) : QString());
            Check1->setChecked(!saida);
            Label3->setVisible(saida.has_value());
            Text3->setVisible(saida.has_value());
            Check2->setChecked(rs.value(QStringLiteral("dirobra")).toBool());
            const db::Value naoOperario = rs.value(QStringLiteral("naooperario"));
            Check3->setChecked(naoOperario.isNull() || !naoOperario.toBool());
            if (Check3->isChecked())
                Check2->setChecked(false);
            m_resumo = CalculoFerias::CalculaAnos(base, id, admissao.value_or(Relogio::Hoje()), saida.value_or(Relogio::Hoje()), true,
                                                  Relogio::Hoje(), CalculoFerias::DiasAntes2017(base, id));
        }
    } catch (const std::exception &e) {
        qWarning() << "The vacation summary could not be read:" << e.what();
    }
    CarregaFeriasAnos();
}

void frmACEditar2::CarregaFeriasAnos()
{
    const QString cabecalhos[] = {Linguagens2::Traduz(8205), Linguagens2::Traduz(9179), Linguagens2::Traduz(9180),
                                  Linguagens2::Traduz(9181), Linguagens2::Traduz(9163), "", ""};
    const double larguras[] = {0.2, 0.2, 0.2, 0.2, 0.15, 0, 0};
    const int w = ui::twips::fromPixelsX(std::max(MSFG->width(), width() - 40));
    MSFG->setRows(1 + int(m_resumo.linhas.size()));
    for (int c = 0; c < 7; ++c) {
        MSFG->setTextMatrix(0, c, cabecalhos[c]);
        MSFG->setColWidth(c, int(std::lround(larguras[c] * w)));
    }
    MSFG->setRowHeight(0, 400);
    for (int i = 0; i < int(m_resumo.linhas.size()); ++i) {
        const CalculoFerias::LinhaResumo &l = m_resumo.linhas[std::size_t(i)];
        MSFG->setTextMatrix(i + 1, 0, QString::number(l.ano));
        MSFG->setTextMatrix(i + 1, 1, QString::number(l.gozadas));
        MSFG->setTextMatrix(i + 1, 2, anosDias(l.vencidas));
        MSFG->setTextMatrix(i + 1, 3, anosDias(l.suspensas));
        MSFG->setTextMatrix(i + 1, 4, QString::number(l.diasServico));
    }
    Label5->setText(Linguagens2::Traduz(9182) + QString::number(m_resumo.totalGozadas));
    Label6->setText(Linguagens2::Traduz(9183) + anosDias(m_resumo.totalDireito));
}

void frmACEditar2::Ok_Click()
{
    if (Text1->text().isEmpty())
        return;
    if (!m_registo) {
        MensagemGravacao::AvisaEliminado();
        return;
    }
    // Only the name is edited here, and written only while it is still the one read.
    db::LoadedRecord registo = *m_registo;
    registo.set(QStringLiteral("nome"), Text1->text());
    db::SaveResult gravado;
    try {
        db::Database base = db::Database::open(EsquemaRecursosHumanos::CaminhoFicheiro(PastaControlo), db::Database::Mode::ReadWrite);
        gravado = registo.save(base);
    } catch (const std::exception &e) {
        qWarning() << "The employee's name could not be saved:" << e.what();
        MsgBoxCentrada::MostraMensagem(Linguagens2::Traduz(kAnosNaoGravou).arg(Linguagens2::CausaTraduzida(e)), MsgBoxCentrada::Aviso);
        return;
    }
    if (!MensagemGravacao::Avisa(gravado, {{QStringLiteral("nome"), Linguagens2::Traduz(4137), {}}})) {
        if (gravado.outcome == db::SaveResult::Outcome::Conflict)
            setFuncionarioID(m_id);
        // Gone: the editor closes, as every editor does after saying so.
        if (gravado.outcome == db::SaveResult::Outcome::Gone)
            close();
        return;
    }
    close();
}
