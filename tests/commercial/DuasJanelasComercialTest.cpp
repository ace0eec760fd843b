/*
 * Describes three commercial editors, namely the company's data, the VAT rates and a supplier's
 * details, to a shared set of tests that open two windows on one record. Each description is a set
 * of functions: store the record, open a window, type in one of two fields, read what is stored or
 * shown, delete the record and count rows. The shared tests know only these functions and a field
 * number, 0 or 1. Language and regional settings belong to the process, so the fixture sets them
 * for each test and puts them back or clears them afterwards.
 */
#include "commercial/FixtureComercial.h"

#include "common/FuncoesPublicasNumeros.h"
#include "common/Globais.h"
#include "commercial/company/frmfDadosEmpresa.h"
#include "commercial/suppliers/frmFDadosFornecedor.h"
#include "commercial/suppliers/frmFIVA.h"
#include "platform/ui/FlexGrid.h"
#include "support/DuasJanelas.h"
#include "support/Fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>

namespace {

class DuasJanelasComercial;
using EditorComercial = EditorDuasJanelas<DuasJanelasComercial>;

// The commercial editors with two windows on one record of the firm's control file. They run in
// English, so that a field named by a caption of one language only shows.
class DuasJanelasComercial : public FixtureComercial,
                             public ::testing::WithParamInterface<std::tuple<QString, SituacaoDuasJanelas>>
{
protected:
    void SetUp() override
    {
        // Saved before anything that may skip, because TearDown runs after a skip too and restores
        // it.
        idiomaAntes = IdiomaActual;
        FixtureComercial::SetUp();
        if (IsSkipped())
            return;
        preparaJanelas();
        ModoControloCustos = false;
        // Fixed, so that numbers typed and shown do not depend on the machine's locale.
        FuncoesPublicas::setRegionalSettings(QLocale(QLocale::Portuguese, QLocale::Portugal));
        IdiomaActual = 2;
    }

    void TearDown() override
    {
        IdiomaActual = idiomaAntes;
        // Drops the setting made in SetUp.
        FuncoesPublicas::setRegionalSettings(std::nullopt);
        WindowRegistry::clear();
        FixtureComercial::TearDown();
    }

public:
    using FixtureComercial::insere;

    // Returns the first value of the query as text; null gives an empty string, so the two cannot
    // be told apart here.
    QString le(const QString &sql)
    {
        const db::Value v = db::Database::open(caminho(), db::Database::Mode::ReadOnly).scalar(sql);
        return v.isNull() ? QString() : v.toText();
    }
    int conta(const QString &tabela) { return le(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt(); }
    void executa(const QString &sql) { db::Database::open(caminho()).execute(fixtureDoor(), sql); }

    float idiomaAntes = 0;
};

// A window the registry made; closing it deletes it, so it is held weakly.
std::shared_ptr<QObject> comercialGuarda(QObject *j)
{
    // The deleter ignores the raw pointer and uses the weak one: if closing already deleted the
    // window, it is null and the delete does nothing, where the raw pointer would be freed twice.
    return std::shared_ptr<QObject>(j, [p = QPointer<QObject>(j)](QObject *) { delete p.data(); });
}

std::shared_ptr<QObject> comercialAbre(const QString &forma)
{
    ChildWindow *j = WindowRegistry::create(forma, WindowRegistry::Policy::New);
    j->show();
    // Lets the events posted by show() run before a test touches the window.
    QApplication::processEvents();
    return comercialGuarda(j);
}

void comercialTecla(QWidget *alvo, Qt::Key k)
{
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(alvo, &e);
    // The key itself is handled at once, but what it posts is not, and those events may post more;
    // hence several rounds.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// texto typed in a cell of a list, opened with F2 and ended with Enter.
void comercialCelula(JanelaGrelha &w, int linha, int coluna, const QString &texto)
{
    // The list can take the focus only in the active window. TXT is filled after F2, which opens
    // the editing box over the selected cell.
    QApplication::setActiveWindow(&w);
    w.MSFG->select(linha, coluna, linha, coluna);
    w.MSFG->setFocus();
    comercialTecla(w.MSFG, Qt::Key_F2);
    w.TXT->setText(texto);
    comercialTecla(w.TXT, Qt::Key_Return);
}

std::vector<EditorComercial> editoresComercial()
{
    using F = DuasJanelasComercial;
    std::vector<EditorComercial> editores;

    // The company's data: each item a row; the firm's name and its tax number.
    EditorComercial empresa;
    empresa.forma = QStringLiteral("frmfDadosEmpresa");
    empresa.guarda = [](F &) {};
    empresa.abre = [](F &) { return comercialAbre(QStringLiteral("frmfDadosEmpresa")); };
    empresa.escreve = [](F &, QObject &j, int campo, const QString &texto) {
        // Field 0 is item 1 and field 1 is item 5; the same number serves as row of the list and
        // as ID in the table.
        comercialCelula(static_cast<JanelaGrelha &>(j), campo ? 5 : 1, frmfDadosEmpresa::colValor, texto);
    };
    empresa.guardado = [](F &f, int campo) {
        return f.le(QStringLiteral("SELECT valor FROM DadosEmpresa WHERE ID = %1").arg(campo ? 5 : 1));
    };
    empresa.mostrado = [](F &, QObject &j, int campo) {
        return static_cast<JanelaGrelha &>(j).MSFG->TextMatrix(campo ? 5 : 1, frmfDadosEmpresa::colValor);
    };
    // Each item is a row of its own, so only the row of field 0 goes. In the other two editors
    // both fields share one row.
    empresa.elimina = [](F &f) { f.executa(QStringLiteral("DELETE FROM DadosEmpresa WHERE ID = 1")); };
    empresa.registos = [](F &f) { return f.conta(QStringLiteral("DadosEmpresa")); };
    // The name of field 0, the texts of windows A and B for it, and last the text for field 1.
    empresa.textos(QStringLiteral("nome da empresa"), QStringLiteral("Alfa Lda"), QStringLiteral("Beta SA"), QStringLiteral("500100200"));
    editores.push_back(empresa);

    // The VAT rates: one rate, its description and its percentage.
    EditorComercial iva;
    iva.forma = QStringLiteral("frmFIVA");
    iva.guarda = [](F &f) {
        // Emptied first, so that the one rate is row 1 of the list and the queries without a
        // condition read it.
        f.executa(QStringLiteral("DELETE FROM TaxasIVA"));
        f.insere(QStringLiteral("TaxasIVA"), {{"taxa", 23.0}, {"descricao", QStringLiteral("Normal")}});
    };
    iva.abre = [](F &) { return comercialAbre(QStringLiteral("frmFIVA")); };
    iva.escreve = [](F &, QObject &j, int campo, const QString &texto) {
        comercialCelula(static_cast<JanelaGrelha &>(j), 1, campo ? frmFIVA::colTaxa : frmFIVA::colDescricao, texto);
    };
    iva.guardado = [](F &f, int campo) {
        return f.le(campo ? QStringLiteral("SELECT taxa FROM TaxasIVA") : QStringLiteral("SELECT descricao FROM TaxasIVA"));
    };
    iva.mostrado = [](F &, QObject &j, int campo) {
        return static_cast<JanelaGrelha &>(j).MSFG->TextMatrix(1, campo ? frmFIVA::colTaxa : frmFIVA::colDescricao);
    };
    iva.elimina = [](F &f) { f.executa(QStringLiteral("DELETE FROM TaxasIVA")); };
    iva.registos = [](F &f) { return f.conta(QStringLiteral("TaxasIVA")); };
    iva.textos(Linguagens2::Traduz(3021), QStringLiteral("Normal de A"), QStringLiteral("Normal de B"), QStringLiteral("13"));
    editores.push_back(iva);

    // A supplier's details: its address and its telephone.
    EditorComercial fornecedor;
    fornecedor.forma = QStringLiteral("frmFDadosFornecedor");
    fornecedor.guarda = [](F &f) {
        f.insere(QStringLiteral("Fornecedores"), {{"fornecedor", 2}, {"nomefornecedor", "Beta"}, {"contribuinte", "222"},
                                                  {"morada1", "Rua Velha"}, {"ativo", true}});
    };
    fornecedor.abre = [](F &) {
        auto *j = new frmFDadosFornecedor;
        j->NFornecedor = 2;
        // Made directly and not through the registry, so the load has to be called here, after the
        // code is set.
        EXPECT_TRUE(j->Form_Load());
        return comercialGuarda(j);
    };
    fornecedor.escreve = [](F &, QObject &j, int campo, const QString &texto) {
        auto &w = static_cast<frmFDadosFornecedor &>(j);
        (campo ? w.Text10 : w.Text2)->setText(texto);
        // This editor stores only on its button, so typing includes the click; in the lists, Enter
        // ends the cell.
        w.Ok_Click();
    };
    fornecedor.guardado = [](F &f, int campo) {
        return f.le(campo ? QStringLiteral("SELECT telefone FROM Fornecedores") : QStringLiteral("SELECT morada1 FROM Fornecedores"));
    };
    fornecedor.mostrado = [](F &, QObject &j, int campo) {
        auto &w = static_cast<frmFDadosFornecedor &>(j);
        return (campo ? w.Text10 : w.Text2)->text();
    };
    fornecedor.elimina = [](F &f) { f.executa(QStringLiteral("DELETE FROM Fornecedores")); };
    fornecedor.registos = [](F &f) { return f.conta(QStringLiteral("Fornecedores")); };
    // The caption ends in a colon on the form; the field's name is compared without it.
    fornecedor.textos(Linguagens2::Traduz(7311).remove(QLatin1Char(':')), QStringLiteral("Rua de A"), QStringLiteral("Rua de B"), QStringLiteral("210 000 000"));
    editores.push_back(fornecedor);
    return editores;
}

DUAS_JANELAS_TESTES_NOS_DOIS_MOTORES(DuasJanelasComercial, editoresComercial);

} // namespace
