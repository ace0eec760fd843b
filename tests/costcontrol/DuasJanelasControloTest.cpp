#include "costcontrol/FixtureJanelasControlo.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "common/Relogio.h"
#include "costcontrol/sheet/frmControleForn.h"
#include "costcontrol/works/frmControleObras.h"
#include "support/DuasJanelas.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

class DuasJanelasControlo;
using EditorControlo = EditorDuasJanelas<DuasJanelasControlo>;

// The cost-control editors with two windows on one record of the firm's control file; today
// 10/05/2024, pt_PT.
class DuasJanelasControlo : public FixtureJanelasControlo,
                            public ::testing::WithParamInterface<std::tuple<QString, SituacaoDuasJanelas>>
{
protected:
    void SetUp() override
    {
        FixtureJanelasControlo::SetUp();
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        Relogio::DefineAgora(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
        modoAntes = ModoControloCustos;
        ModoControloCustos = false;
        NumeroDocumento = 0;
    }

    void TearDown() override
    {
        ModoControloCustos = modoAntes;
        NumeroDocumento = 0;
        PastaObras.clear();
        Relogio::DefineAgora(std::nullopt);
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        FixtureJanelasControlo::TearDown();
    }

public:
    using FixtureJanelasControlo::altera;
    using FixtureJanelasControlo::criaDeclarada;
    using FixtureJanelasControlo::defineDefinicao;
    using FixtureJanelasControlo::concede;
    using FixtureJanelasControlo::insere;

    QString le(const QString &sql)
    {
        const db::Value v = db::Database::open(caminho(), db::Database::Mode::ReadOnly).scalar(sql);
        return v.isNull() ? QString() : v.toText();
    }
    int conta(const QString &tabela) { return le(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt(); }
    void executa(const QString &sql) { controlo().execute(sql); }
    QString pastaRaiz(const QString &nome) { return raiz.path(nome); }
    // The supplier-evaluation file with every field a supply's conclusion reads.
    void avaliacaoCompleta()
    {
        QFile::remove(avaliacao());
        db::Database aval = db::Database::create(avaliacao());
        db::TableDef t{QStringLiteral("Avaliacao"),
                       {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::longField(QStringLiteral("fornecedor")),
                        db::FieldDef::text(QStringLiteral("obra"), 255, true), db::FieldDef::make(QStringLiteral("data"), db::FieldType::Date),
                        db::FieldDef::text(QStringLiteral("utilizador"), 255, true), db::FieldDef::text(QStringLiteral("Obs"), 255, true),
                        db::FieldDef::boolean(QStringLiteral("atrasonacompra")), db::FieldDef::boolean(QStringLiteral("atrasonaexecucao"))},
                       {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}}};
        for (int k = 1; k <= 5; ++k)
            t.fields.push_back(db::FieldDef::longField(QStringLiteral("criterio%1").arg(k)));
        aval.createTable(t);
    }

    bool modoAntes = false;
};

// A window the registry made; closing it deletes it, so it is held weakly.
std::shared_ptr<QObject> controloGuarda(QObject *j)
{
    return std::shared_ptr<QObject>(j, [p = QPointer<QObject>(j)](QObject *) { delete p.data(); });
}

// The box as a user leaves it: typed, then focus goes elsewhere.
void controloEscreve(QLineEdit *caixa, const QString &texto)
{
    caixa->setFocus();
    caixa->setText(texto);
    Q_EMIT caixa->textEdited(texto);
    QFocusEvent saida(QEvent::FocusOut);
    QApplication::sendEvent(caixa, &saida);
}

std::vector<EditorControlo> editoresControlo()
{
    using F = DuasJanelasControlo;
    std::vector<EditorControlo> editores;

    // The supply editor, as the cost sheet opens it on supply 1 of supplier 10.
    EditorControlo forn;
    forn.forma = QStringLiteral("frmControleForn");
    forn.guarda = [](F &f) {
        f.altera([](db::Database &base) {
            F::criaDeclarada(base, QStringLiteral("Fornecedores"));
            base.addField(QStringLiteral("Fornecedores"), db::FieldDef::text(QStringLiteral("alvara"), 255, true));
        });
        f.avaliacaoCompleta();
        f.insere(QStringLiteral("Fornecedores"), {{"fornecedor", qint64(10)}, {"nomefornecedor", QStringLiteral("Cofragens Lda")}});
        f.insere(QStringLiteral("Fornecimentos"),
                 {{"obra", QStringLiteral("OB1")}, {"Fornecedor", qint64(10)}, {"NEncomenda", qint64(1)}, {"FORNECIMENTO", QStringLiteral("Cofragem")},
                  {"EFornecedor", true}, {"valororcamento", 5000.0}, {"valoradjudicacao", 4500.0}, {"Observacoes", QStringLiteral("antiga")}});
        f.defineDefinicao(QStringLiteral("NomePastaObras"), f.pastaRaiz(QStringLiteral("Obras")) + QLatin1Char('/'));
    };
    forn.abre = [](F &) {
        auto *w = qobject_cast<frmControleForn *>(WindowRegistry::create(QStringLiteral("frmControleForn"), WindowRegistry::Policy::New));
        w->setProperty("obra", QStringLiteral("OB1"));
        w->setProperty("NovoFornecimento", false);
        w->setProperty("NEncomenda", 1);
        w->setProperty("FORNECIMENTO", QStringLiteral("Cofragem"));
        w->setProperty("Fornecedor", QStringLiteral("Cofragens Lda"));
        NumeroDocumento = 10;
        w->show();
        return controloGuarda(w);
    };
    forn.escreve = [](F &, QObject &j, int campo, const QString &texto) {
        auto &w = static_cast<frmControleForn &>(j);
        if (campo == 0)
            w.Text3->setPlainText(texto);
        else
            controloEscreve(w.Text1, texto);
        NumeroDocumento = 10;
        w.Ok_Click();
    };
    forn.guardado = [](F &f, int campo) {
        return f.le(campo ? QStringLiteral("SELECT valoradjudicacao FROM Fornecimentos") : QStringLiteral("SELECT Observacoes FROM Fornecimentos"));
    };
    forn.mostrado = [](F &, QObject &j, int campo) {
        auto &w = static_cast<frmControleForn &>(j);
        return campo ? w.Text1->text() : w.Text3->toPlainText();
    };
    forn.elimina = [](F &f) { f.executa(QStringLiteral("DELETE FROM Fornecimentos")); };
    forn.registos = [](F &f) { return f.conta(QStringLiteral("Fornecimentos")); };
    forn.rotulo = Linguagens2::Traduz(7233);
    forn.texto[0] = QStringLiteral("nova de A");
    forn.texto[1] = QStringLiteral("de B");
    forn.textoOutro = QStringLiteral("4000");
    forn.guardadoPrimeiro = forn.mostradoPrimeiro = QStringLiteral("nova de A");
    forn.guardadoOutro = QStringLiteral("4000");
    editores.push_back(forn);

    // The work record, loaded as the register loads it for its user with the right to edit.
    EditorControlo obra;
    obra.forma = QStringLiteral("frmControleObras");
    obra.guarda = [](F &f) {
        f.concede(QStringLiteral("Obras-editardados"), QStringLiteral("1"));
        f.insere(QStringLiteral("Obras"), {{"obra", QStringLiteral("D1")}, {"ref", qint64(8)}, {"nobra", qint64(2)},
                                           {"NomeObra", QStringLiteral("Pavilhão")}, {"localidade", QStringLiteral("Braga")},
                                           {"datainicio", db::Value(QDate(2024, 1, 8))}, {"prazo", qint64(100)}});
    };
    obra.abre = [](F &) {
        auto *w = qobject_cast<frmControleObras *>(WindowRegistry::create(QStringLiteral("frmControleObras"), WindowRegistry::Policy::New));
        w->setProperty("CODIGOOBRA", QStringLiteral("D1"));
        w->Carrega();
        return controloGuarda(w);
    };
    obra.escreve = [](F &, QObject &j, int campo, const QString &texto) {
        auto &w = static_cast<frmControleObras &>(j);
        if (campo == 0)
            w.Text1->setPlainText(texto);
        else
            w.Text10->setText(texto);
        w.Ok_Click();
    };
    obra.guardado = [](F &f, int campo) {
        return f.le(campo ? QStringLiteral("SELECT localidade FROM Obras") : QStringLiteral("SELECT NomeObra FROM Obras"));
    };
    obra.mostrado = [](F &, QObject &j, int campo) {
        auto &w = static_cast<frmControleObras &>(j);
        return campo ? w.Text10->text() : w.Text1->toPlainText();
    };
    obra.elimina = [](F &f) { f.executa(QStringLiteral("DELETE FROM Obras")); };
    obra.registos = [](F &f) { return f.conta(QStringLiteral("Obras")); };
    obra.rotulo = Linguagens2::Traduz(8455);
    obra.texto[0] = QStringLiteral("Pavilhão de A");
    obra.texto[1] = QStringLiteral("Pavilhão de B");
    obra.textoOutro = QStringLiteral("Porto");
    obra.guardadoPrimeiro = obra.mostradoPrimeiro = QStringLiteral("Pavilhão de A");
    obra.guardadoOutro = QStringLiteral("Porto");
    editores.push_back(obra);
    return editores;
}

DUAS_JANELAS_TESTES(DuasJanelasControlo, editoresControlo);

} // namespace
