#include "tenders/register/frmControleOrcamResp.h"

#include "common/BarraBotoes.h"
#include "common/CommandB.h"
#include "common/FuncoesPublicasJanelas.h"
#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/gravacao/MensagemGravacao.h"
#include "common/MsgBoxCentrada.h"
#include "costcontrol/AvisosControlo.h"
#include "platform/db/Recordset.h"
#include "tenders/data/RegistoOrcamentos.h"

#include <QComboBox>
#include <QDebug>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace {


} // namespace

frmControleOrcamResp::frmControleOrcamResp(QWidget *parent)
    : ChildWindow(QStringLiteral("frmControleOrcamResp"), parent)
{
    setWindowTitle(Linguagens2::Traduz(8583));
    auto *formulario = new QFormLayout;
    const auto lista = [&](const char *nome, int rotulo) {
        auto *c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setMinimumContentsLength(24);
        c->setMaxVisibleItems(42);
        formulario->addRow(Linguagens2::Traduz(rotulo), c);
        m_rotulos.insert(c, Linguagens2::Traduz(rotulo).remove(QLatin1Char(':')).trimmed());
        return c;
    };
    Combo1 = lista("Combo1", 8584);
    Combo2 = lista("Combo2", 8585);
    Combo3 = lista("Combo3", 8586);
    Ok = CommandB::Novo(Linguagens2::Traduz(8254), "Ok", this, true);
    connect(Ok, &CommandB::Click, this, [this] { Ok_Click(); });
    DefineBotoesDialogo(Ok, nullptr);
    auto *botoes = BarraBotoes::Linha({Ok});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(formulario);
    layout->addStretch();
    layout->addLayout(botoes);
    resize(size().expandedTo(minimumSizeHint()));
}

void frmControleOrcamResp::showEvent(QShowEvent *evento)
{
    ChildWindow::showEvent(evento);
    if (!m_iniciada)
        Form_Load();
}

void frmControleOrcamResp::Form_Load()
{
    m_iniciada = true;
    int tamanho = 8;
    FuncoesPublicas::AplicaEstiloForm(this, FonteGeral, tamanho);
    std::optional<RegistoOrcamentos::Registo> registo;
    try {
        db::Database base = RegistoOrcamentos::Abre(PastaControlo);
        registo = RegistoOrcamentos::Le(base, CODIGOOBRA);
        if (!registo)
            MensagemGravacao::AvisaEliminado();
    } catch (const std::exception &e) {
        BaseControlo::AvisaFalha(e, RegistoOrcamentos::CaminhoFicheiro(PastaControlo));
    }
    QStringList nomes;
    if (registo) {
        const QString caminho = BaseControlo::CaminhoFicheiro(PastaControlo);
        try {
            db::Database controlo = BaseControlo::Abre(PastaControlo);
            // A firm without the table has nobody to choose yet.
            if (controlo.hasTable(QStringLiteral("responsaveis"))) {
                db::Recordset rs = controlo.openRecordset(QStringLiteral("SELECT nome FROM responsaveis"));
                for (; !rs.eof(); rs.moveNext())
                    nomes << (rs.value(0).isNull() ? QString() : rs.value(0).toText());
            }
        } catch (const std::exception &e) {
            BaseControlo::AvisaFalha(e, caminho);
            registo.reset();
        }
    }
    if (!registo) {
        QTimer::singleShot(0, this, [this] { close(); });
        return;
    }
    const std::pair<QComboBox *, RegistoOrcamentos::Campo> listas[] = {{Combo1, RegistoOrcamentos::Campo::respconsultas},
                                                                 {Combo2, RegistoOrcamentos::Campo::respmedicoes},
                                                                 {Combo3, RegistoOrcamentos::Campo::respproposta}};
    for (const auto &[c, campo] : listas) {
        c->clear();
        c->addItem(QString());
        c->addItems(nomes);
        c->setCurrentIndex(-1);
        // The stored name, when the list still has it (the last of equal names); else nothing
        // chosen, so that "Ok" keeps it.
        const QString actual = registo->texto(campo);
        if (!actual.isEmpty())
            for (int i = c->count() - 1; i >= 1; --i)
                if (c->itemText(i) == actual) {
                    c->setCurrentIndex(i);
                    break;
                }
    }
    m_registo = registo;
    m_carregado = true;
}

void frmControleOrcamResp::Ok_Click()
{
    if (!m_carregado) {
        close();
        return;
    }
    using RegistoOrcamentos::Campo;
    const std::pair<QComboBox *, Campo> listas[] = {{Combo1, Campo::respconsultas}, {Combo2, Campo::respmedicoes}, {Combo3, Campo::respproposta}};
    std::vector<std::pair<QString, db::Value>> lidos;
    for (const auto &[c, campo] : listas)
        lidos.emplace_back(RegistoOrcamentos::NomeCampo(campo), (*m_registo)[campo]);
    db::LoadedRecord r = db::LoadedRecord::fromRead(QStringLiteral("orcam"), QStringLiteral("id"), (*m_registo)[Campo::id], lidos);
    // A list with nothing chosen keeps the stored name.
    for (const auto &[c, campo] : listas)
        if (c->currentIndex() >= 0 && c->currentText() != m_registo->texto(campo))
            r.set(RegistoOrcamentos::NomeCampo(campo), c->currentText());
    if (r.hasChanges()) {
        db::SaveResult gravacao;
        try {
            db::Database base = RegistoOrcamentos::Abre(PastaControlo);
            gravacao = r.save(base);
        } catch (const std::exception &e) {
            BaseControlo::AvisaFalha(e, RegistoOrcamentos::CaminhoFicheiro(PastaControlo));
            return;
        }
        std::vector<MensagemGravacao::Campo> mostrados;
        for (const auto &[c, campo] : listas)
            mostrados.push_back({RegistoOrcamentos::NomeCampo(campo), m_rotulos.value(c), {}});
        if (!MensagemGravacao::Avisa(gravacao, mostrados)) {
            // A tender deleted meanwhile has nothing left to show: the window closes once told,
            // as every editor does.
            if (gravacao.outcome == db::SaveResult::Outcome::Gone)
                close();
            else
                Form_Load();
            return;
        }
    }
    close();
}
