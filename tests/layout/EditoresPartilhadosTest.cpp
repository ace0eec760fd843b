// Every registered window that writes a record of a firm file or a budget either is a row of the
// two-window tables (tests/support/DuasJanelas.h) or is listed here with its reason. Whether a
// window writes is read from its own code: the sources of its class and of each class it derives
// from (up to the common kit), for the calls a write is made with. A window added later that
// writes and is in neither place fails; so does a listing that no longer holds.

#include "layout/FixtureJanelas.h"

#include "common/ChildWindow.h"
#include "common/WindowRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Every source file of a folder (its own text by path), found recursively.
QMap<QString, QString> editoresFontes(const QString &pasta, const QStringList &filtros)
{
    QMap<QString, QString> fontes;
    QDirIterator it(pasta, filtros, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        QFile f(caminho);
        if (f.open(QIODevice::ReadOnly))
            fontes.insert(QDir(pasta).relativeFilePath(caminho), QString::fromUtf8(f.readAll()));
    }
    return fontes;
}

// The calls a window writes a stored record with: the shared save and its message, a statement
// or transaction of its own, and the writing functions of the data rooms (Grava…, Insere…,
// Elimina…). Sizes and choices kept in the user's settings do not count.
const QRegularExpression &editoresEscrita()
{
    static const QRegularExpression re(QStringLiteral(
        R"(\bLoadedRecord\b|MensagemGravacao::Avisa|\.save\(|\bexecute\(|\bTransaction\b|\b(?!GravaTamanho)(?:Grava|Insere|Elimina)\w*\()"));
    return re;
}

// A definition of a member of classe at the start of a line (a call to one is indented).
QRegularExpression editoresDefinicao(const QString &classe)
{
    return QRegularExpression(QStringLiteral(R"re(^(?:[\w:<>,*&]+[ \t]+)*%1::~?\w+\s*\()re").arg(classe),
                              QRegularExpression::MultilineOption);
}

// Why a window that writes is not a row of the tables, by form.
const QMap<QString, QString> &editoresListados()
{
    static const QMap<QString, QString> listados = {
#include "layout/EditoresListados.inc"
    };
    return listados;
}

class EditoresPartilhados : public FixtureJanelas
{
};

TEST_F(EditoresPartilhados, EveryWindowThatWritesARecordIsCheckedWithTwoWindowsOrListedWithItsReason)
{
    arrancaEm(1);
    const QMap<QString, QString> fontes = editoresFontes(QStringLiteral(BREVANTIX_RAIZ "/src"), {QStringLiteral("*.cpp")});
    const QMap<QString, QString> testes = editoresFontes(QStringLiteral(BREVANTIX_RAIZ "/tests"), {QStringLiteral("*.cpp")});

    // The forms the tables cover: the rows of the test files that run them.
    QSet<QString> cobertas;
    static const QRegularExpression linha(QStringLiteral(R"re(\.forma\s*=\s*QStringLiteral\("(\w+)"\))re"));
    for (const QString &texto : testes)
        if (texto.contains(QLatin1String("DUAS_JANELAS_TESTES")))
            for (auto m = linha.globalMatch(texto); m.hasNext();)
                cobertas.insert(m.next().captured(1));

    // A class of the common kit or the platform: one whose members those folders define.
    QHash<QString, bool> kit;
    const auto doKit = [&](const QString &classe) {
        auto it = kit.find(classe);
        if (it == kit.end()) {
            const QRegularExpression membro = editoresDefinicao(classe);
            bool e = classe.startsWith(QLatin1Char('Q'));
            for (auto f = fontes.cbegin(); !e && f != fontes.cend(); ++f)
                e = (f.key().startsWith(QLatin1String("common/")) || f.key().startsWith(QLatin1String("platform/")))
                    && f.value().contains(membro);
            it = kit.insert(classe, e);
        }
        return *it;
    };

    QStringList semRazao, listadosAMais;
    QSet<QString> vistas;
    for (const QString &forma : WindowRegistry::registeredForms()) {
        ChildWindow *janela = WindowRegistry::create(forma, WindowRegistry::Policy::New);
        ASSERT_NE(janela, nullptr) << forma.toStdString();
        // Its classes up to the common kit's, whose code is every window's and writes nothing of
        // its own.
        QStringList classes;
        for (const QMetaObject *m = janela->metaObject(); m; m = m->superClass()) {
            const QString c = QString::fromLatin1(m->className());
            if (doKit(c))
                break;
            classes << c;
        }
        delete janela;
        // The window's own code: the area's files that define members of its classes (the
        // common kit's are every window's and write nothing of their own).
        QStringList escritas;
        for (auto f = fontes.cbegin(); f != fontes.cend(); ++f) {
            if (f.key().startsWith(QLatin1String("common/")) || f.key().startsWith(QLatin1String("platform/")))
                continue;
            const bool daJanela = std::any_of(classes.cbegin(), classes.cend(), [&](const QString &c) {
                return f.value().contains(editoresDefinicao(c));
            });
            if (daJanela && f.value().contains(editoresEscrita()))
                escritas << f.key();
        }
        if (escritas.isEmpty())
            continue;
        vistas.insert(forma);
        if (cobertas.contains(forma)) {
            if (editoresListados().contains(forma))
                listadosAMais << forma + QStringLiteral(" (a row of the tables)");
            continue;
        }
        if (!editoresListados().contains(forma))
            semRazao << forma + QStringLiteral(" (writes in ") + escritas.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    for (auto l = editoresListados().cbegin(); l != editoresListados().cend(); ++l)
        if (!vistas.contains(l.key()))
            listadosAMais << l.key() + QStringLiteral(" (not a registered window that writes)");
    EXPECT_TRUE(semRazao.isEmpty()) << "writes records, neither a row of the two-window tables nor listed:\n"
                                    << semRazao.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(listadosAMais.isEmpty()) << "listed without need:\n" << listadosAMais.join(QLatin1Char('\n')).toStdString();
    termina();
}

} // namespace
