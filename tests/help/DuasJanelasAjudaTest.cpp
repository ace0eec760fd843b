// Two windows on one record in help: the firm's business model canvas.

#include "common/Globais.h"
#include "common/Linguagens2.h"
#include "common/WindowRegistry.h"
#include "help/Canvas.h"
#include "help/frmCanvas.h"
#include "platform/db/Database.h"
#include "support/DuasJanelas.h"
#include "support/Fixture.h"

#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// The goals file of a control folder with its eleven canvas blocks, in two canvas windows.
class DuasJanelasAjuda : public ::testing::TestWithParam<std::tuple<QString, SituacaoDuasJanelas>>
{
public:
    void SetUp() override
    {
        // Language and texts are set up before a test opens a window or compares a caption.
        IdiomaActual = 1;
        Linguagens2::CarregaTextos();
        // The folder string ends in a slash, and CaminhoMetas receives it in that form, so metas
        // has to be worked out after this assignment.
        PastaControlo = pasta.path() + QLatin1Char('/');
        metas = Canvas::CaminhoMetas(PastaControlo);
    }
    void TearDown() override
    {
        WindowRegistry::clear();
        PastaControlo.clear();
    }

    // Opens the file again on each call, so a check reads through its own Database object and not
    // through one held by a window.
    db::Database base() { return db::Database::open(metas); }
    // The block's text as stored: the row of its place in ID order.
    QString bloco(int k)
    {
        // The offset counts from zero: bloco(0) is the row with the lowest ID. Once that row is
        // deleted, bloco(0) gives the one that used to be second.
        return base().scalar(QStringLiteral("SELECT texto FROM Canvas ORDER BY ID LIMIT 1 OFFSET ?"), {db::Value(qint64(k))}).toText();
    }

    TempDir pasta;
    QString metas;
};

using EditorAjuda = EditorDuasJanelas<DuasJanelasAjuda>;

std::vector<EditorAjuda> editoresAjuda()
{
    using F = DuasJanelasAjuda;
    EditorAjuda e;
    e.forma = QStringLiteral("frmCanvas");
    e.guarda = [](F &f) {
        db::Database b = db::Database::create(f.metas);
        b.createTable(Canvas::TabelaCanvas());
        for (int k = 1; k <= Canvas::NumeroBlocos; ++k)
            b.execute(fixtureDoor(), QStringLiteral("INSERT INTO Canvas (texto) VALUES (?)"), {QStringLiteral("bloco %1").arg(k)});
    };
    // The shared_ptr<QObject> keeps the frmCanvas deleter, and the static_cast in the lambdas
    // below is valid because this is where the window is made.
    e.abre = [](F &) {
        auto j = std::make_shared<frmCanvas>();
        j->show();
        return std::shared_ptr<QObject>(j);
    };
    // The key partners' block and the value propositions'.
    e.escreve = [](F &, QObject &janela, int campo, const QString &texto) {
        auto &j = static_cast<frmCanvas &>(janela);
        // campo indexes Caixas here and is the row offset in guardado, so one number has to mean
        // the same block in both.
        j.Caixas[std::size_t(campo)]->setPlainText(texto);
        j.Ok_Click();
    };
    e.guardado = [](F &f, int campo) { return f.bloco(campo); };
    e.mostrado = [](F &, QObject &janela, int) { return static_cast<frmCanvas &>(janela).Caixas[0]->toPlainText(); };
    // Removes the row behind field 0, so the count from registos drops by one.
    e.elimina = [](F &f) { f.base().execute(fixtureDoor(), QStringLiteral("DELETE FROM Canvas WHERE ID = (SELECT MIN(ID) FROM Canvas)")); };
    e.registos = [](F &f) { return int(f.base().scalar(QStringLiteral("SELECT COUNT(*) FROM Canvas")).toLong()); };
    e.textos(Linguagens2::Traduz(9627), QStringLiteral("Fornecedores de betão"), QStringLiteral("Câmaras municipais"), QStringLiteral("Obra chave na mão"));
    return {e};
}

DUAS_JANELAS_TESTES(DuasJanelasAjuda, editoresAjuda);

} // namespace
