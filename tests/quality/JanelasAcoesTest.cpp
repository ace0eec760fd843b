#include "FixtureTarefas.h"

#include "common/CommandB.h"
#include "common/FuncoesPublicasAutorizacoes.h"
#include "common/Globais.h"
#include "common/WindowRegistry.h"
#include "quality/JanelasQualidade.h"
#include "quality/actions/frmAcoes2.h"
#include "quality/actions/frmAcoesMelhoria2.h"
#include "quality/data/AvisosAcoes.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using ActionStore::Acao;

// Both action files and the firm's mail account; every notice is captured, none sent.
class JanelasAcoes : public FixtureTarefas
{
protected:
    void SetUp() override
    {
        FixtureTarefas::SetUp();
        defineDefinicao(QStringLiteral("NomePastaDadosControlo"), pasta);
        for (const Ficheiro f : {Ficheiro::Acoes, Ficheiro::AcoesMelhoria})
            QualitySchema::CriaFicheiro(f, ficheiro(f));
        {
            db::Database c = db::Database::open(configuracao());
            const db::Params valores = {"smtp.firma.pt", "sgq", "segredo", "nc@firma.pt", "acoes@firma.pt"};
            const QString campos = QStringLiteral("smtp = ?, smtp_utilizador = ?, smtp_password = ?, email_qualidade_nivel1 = ?, "
                                                  "email_qualidade_nivel2 = ?");
            if (c.execute(QStringLiteral("UPDATE configur SET ") + campos, valores) == 0)
                c.execute(QStringLiteral("INSERT INTO configur (smtp, smtp_utilizador, smtp_password, email_qualidade_nivel1, "
                                         "email_qualidade_nivel2) VALUES (?, ?, ?, ?, ?)"),
                          valores);
        }
        FuncoesPublicas::FechaConfiguracao();
        AvisosAcoes::DefineEnvio([this](const LembretesTarefas::Conta &, const LembretesTarefas::Mensagem &m) -> std::optional<QString> {
            enviadas.push_back(m);
            return falhaEnvio;
        });
        ModoPlanosSemanaisGlobal = false;
        WindowRegistry::clear();
        registerQualityWindows();
    }

    void TearDown() override
    {
        AvisosAcoes::DefineEnvio({});
        ModoPlanosSemanaisGlobal = false;
        WindowRegistry::clear();
        FixtureTarefas::TearDown();
    }

    template <class J>
    std::unique_ptr<J> abre(qint64 id, const QString &tipo = {})
    {
        auto w = std::make_unique<J>();
        w->NovoRegisto = id == 0;
        w->Id = id;
        w->processo = QStringLiteral("PR05");
        if constexpr (std::is_same_v<J, frmAcoes2>)
            w->tipoacao = tipo;
        w->show();
        QApplication::processEvents();
        return w;
    }

    std::vector<Acao> todas(Ficheiro f)
    {
        return ActionStore::Store(pasta, f).Lista(ActionStore::Plano::Todas);
    }

    static QString ultimaLinha(const QString &corpo) { return corpo.split(QStringLiteral("\r\n")).last(); }

    std::vector<LembretesTarefas::Mensagem> enviadas;
    std::optional<QString> falhaEnvio;
};

TEST_F(JanelasAcoes, NewActionsAreStoredOnceAndAnnouncedByTheirType)
{
    const struct
    {
        const char *tipoacao;
        int escolha; // the type chosen in the list, -1 untouched
        const char *guardado;
        const char *assunto;
        const char *ultima;
    } casos[] = {
        {"AC", -1, "AC", "SGQ: Registo de Ação Corretiva", "Tipo: AC - Ação Corretiva"},
        {"AC", 1, "AP", "SGQ: Registo de Ação Corretiva", "Tipo: AP - Ação Preventiva"},
        {"AM", -1, "AM", "SGQ: Registo de Ação de Melhoria", "Tipo: Ação de Melhoria"},
    };
    size_t n = 0;
    for (const auto &c : casos) {
        auto w = abre<frmAcoes2>(0, QString::fromLatin1(c.tipoacao));
        EXPECT_EQ(w->Combo1->isEnabled(), QByteArray(c.tipoacao) != "AM");
        EXPECT_FALSE(w->Combo1->isEditable());
        if (c.escolha >= 0)
            w->Combo1->setCurrentIndex(c.escolha);
        w->Text4->setPlainText(QStringLiteral("Fissura na laje"));
        w->Ok_Click();
        EXPECT_FALSE(w->isVisible()) << c.tipoacao;
        const std::vector<Acao> lista = todas(Ficheiro::Acoes);
        ASSERT_EQ(lista.size(), ++n);
        EXPECT_EQ(lista.front().amTipo, QString::fromLatin1(c.guardado));
        EXPECT_EQ(lista.front().idProcesso, QStringLiteral("PR05"));
        EXPECT_EQ(lista.front().idData, Relogio::Hoje());
        EXPECT_EQ(lista.front().acData, ActionStore::SemData());
        ASSERT_EQ(enviadas.size(), n);
        EXPECT_EQ(enviadas.back().assunto, QString::fromUtf8(c.assunto));
        EXPECT_EQ(enviadas.back().email, QStringLiteral("acoes@firma.pt"));
        EXPECT_EQ(ultimaLinha(enviadas.back().corpo), QString::fromUtf8(c.ultima));
        EXPECT_TRUE(enviadas.back().corpo.contains(QStringLiteral("\r\nDescrição: Fissura na laje\r\n")));
    }

    // Accepting an existing action writes what changed and sends nothing.
    auto w = abre<frmAcoes2>(todas(Ficheiro::Acoes).back().id, QStringLiteral("AC"));
    w->Text8->clear();
    w->Text1->clear();
    w->Text3->setText(QStringLiteral("Estruturas"));
    w->Ok_Click();
    EXPECT_EQ(enviadas.size(), n);
    EXPECT_EQ(todas(Ficheiro::Acoes).back().idArea, QStringLiteral("Estruturas"));
    EXPECT_EQ(todas(Ficheiro::Acoes).back().idData, Relogio::Hoje());
}

TEST_F(JanelasAcoes, CancelEscAndAFailedSaveStoreNothingAndAnnounceNothing)
{
    {
        auto w = abre<frmAcoes2>(0, QStringLiteral("AC"));
        ClicaBotao(w->Cancelar);
    }
    {
        auto w = abre<frmAcoes2>(0, QStringLiteral("AC"));
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &esc);
        QApplication::processEvents();
    }
    EXPECT_TRUE(todas(Ficheiro::Acoes).empty());

    QFile::setPermissions(ficheiro(Ficheiro::Acoes), QFileDevice::ReadOwner);
    auto w = abre<frmAcoes2>(0, QStringLiteral("AC"));
    EXPECT_FALSE(w->Text13->isVisible()); // a file only read keeps no origin
    w->Text4->setPlainText(QStringLiteral("Escrito"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("carvelo.acoes"));
    w->Ok_Click();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Text4->toPlainText(), QStringLiteral("Escrito"));
    EXPECT_TRUE(enviadas.empty());
    QFile::setPermissions(ficheiro(Ficheiro::Acoes), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_TRUE(todas(Ficheiro::Acoes).empty());
}

TEST_F(JanelasAcoes, ANoticeThatFailsAfterTheSaveSaysSo)
{
    falhaEnvio = QStringLiteral("servidor recusou");
    auto w = abre<frmAcoes2>(0, QStringLiteral("AM"));
    scriptedHost().expectMessage(ui::MsgAnswer::Ok, QStringLiteral("servidor recusou"));
    w->Ok_Click();
    EXPECT_EQ(todas(Ficheiro::Acoes).size(), 1u);
    EXPECT_FALSE(w->isVisible());

    // "Enviar Email" on an improvement action not saved yet follows its plan.
    falhaEnvio.reset();
    auto m = abre<frmAcoes2>(0, QStringLiteral("AM"));
    m->CommandB1_Click();
    EXPECT_EQ(enviadas.back().assunto, QStringLiteral("SGQ: Registo de Ação de Melhoria"));
    EXPECT_EQ(todas(Ficheiro::Acoes).size(), 1u);
}

TEST_F(JanelasAcoes, AnImprovementActionKeepsItsHiddenFields)
{
    Acao a;
    a.idData = QDate(2025, 1, 2);
    a.amTipo = QStringLiteral("AM");
    a.amCausas = QStringLiteral("Causas antigas");
    a.acDescricao = QStringLiteral("Correção antiga");
    a.acData = QDate(2025, 1, 3);
    const qint64 id = ActionStore::Store(pasta, Ficheiro::Acoes).Insere(a);
    auto w = abre<frmAcoes2>(id, QStringLiteral("AM"));
    EXPECT_FALSE(w->Frame2->isVisible());
    EXPECT_FALSE(w->Text10->isVisible());
    EXPECT_EQ(w->Frame3->title(), QStringLiteral("AÇÃO DE MELHORIA"));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("02/01/2025"));
    w->Text11->setPlainText(QStringLiteral("Formação"));
    w->Ok_Click();
    const Acao lida = *ActionStore::Store(pasta, Ficheiro::Acoes).Le(id);
    EXPECT_EQ(lida.amMelhoria, QStringLiteral("Formação"));
    EXPECT_EQ(lida.amCausas, a.amCausas);
    EXPECT_EQ(lida.acDescricao, a.acDescricao);
    EXPECT_EQ(lida.acData, a.acData);
}

TEST_F(JanelasAcoes, AnEmptyNewNonConformityAndADateThatIsNoDay)
{
    auto w = abre<frmAcoesMelhoria2>(0);
    w->Text8->setText(QStringLiteral("31/02/2024"));
    emit w->Text8->editingFinished();
    EXPECT_TRUE(w->Text8->text().isEmpty());
    w->Ok_Click();
    const std::vector<Acao> lista = todas(Ficheiro::AcoesMelhoria);
    ASSERT_EQ(lista.size(), 1u);
    const Acao &nc = lista.front();
    EXPECT_EQ(nc.idData, Relogio::Hoje());
    EXPECT_EQ(nc.amTipo, QStringLiteral("AM"));
    EXPECT_EQ(nc.idProcesso, QStringLiteral(" "));
    EXPECT_EQ(nc.amPrazo, QStringLiteral(" "));
    EXPECT_EQ(nc.amResponsavel, QStringLiteral(" "));
    EXPECT_EQ(nc.acData, ActionStore::SemData());
    EXPECT_EQ(nc.veData, ActionStore::SemData());
    EXPECT_TRUE(nc.idDescricao.isEmpty());
    ASSERT_EQ(enviadas.size(), 1u);
    EXPECT_EQ(enviadas[0].assunto, QStringLiteral("SGQ: Registo de Não Conformidade"));
    EXPECT_EQ(enviadas[0].email, QStringLiteral("nc@firma.pt"));
    EXPECT_EQ(enviadas[0].corpo, QStringLiteral("Foi Introduzida no sistema a seguinte Não Conformidade:\r\n\r\nData: ")
                                     + Relogio::Hoje().toString(QStringLiteral("dd/MM/yyyy"))
                                     + QStringLiteral("\r\nObra/Origem: \r\nDescrição: \r\nResponsável pela deteção da NC: \r\n"));
}

TEST_F(JanelasAcoes, TheReducedFormKeepsTheHiddenFieldsAndAnExistingNCKeepsItsConstants)
{
    Acao a;
    a.idData = QDate(2025, 1, 2);
    a.idProcesso = QStringLiteral("Obras");
    a.amTipo = QStringLiteral("AM");
    a.amPrazo = QStringLiteral("Março");
    a.acDescricao = QStringLiteral("Reparar");
    a.veEficaz = QStringLiteral("S");
    const qint64 id = ActionStore::Store(pasta, Ficheiro::AcoesMelhoria).Insere(a);
    ModoPlanosSemanaisGlobal = true;
    auto w = abre<frmAcoesMelhoria2>(id);
    EXPECT_FALSE(w->Frame2->isVisible());
    EXPECT_FALSE(w->Frame4->isVisible());
    w->Text4->setPlainText(QStringLiteral("Betão segregado"));
    w->Ok_Click();
    const Acao lida = *ActionStore::Store(pasta, Ficheiro::AcoesMelhoria).Le(id);
    EXPECT_EQ(lida.idDescricao, QStringLiteral("Betão segregado"));
    EXPECT_EQ(lida.acDescricao, a.acDescricao);
    EXPECT_EQ(lida.veEficaz, a.veEficaz);
    EXPECT_EQ(lida.idProcesso, a.idProcesso);
    EXPECT_EQ(lida.amPrazo, a.amPrazo);
    EXPECT_TRUE(enviadas.empty());

    // The production-control opener gives the detector after the load.
    auto novo = std::make_unique<frmAcoesMelhoria2>();
    novo->NovoRegisto = true;
    novo->Predefinicoes = {{QStringLiteral("Text5"), QStringLiteral("maria.silva")}};
    novo->show();
    QApplication::processEvents();
    EXPECT_EQ(novo->Text5->toPlainText(), QStringLiteral("maria.silva"));
}

} // namespace
