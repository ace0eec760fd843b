#pragma once

#include "common/JanelaPrincipal.h"
#include "costcontrol/AvisosControlo.h"
#include "costcontrol/data/EsquemaControloCustos.h"
#include "firm/BaseConfiguracao.h"
#include "firm/FixtureFirma.h"
#include "platform/db/Recordset.h"
#include "support/Fixture.h"
#include "support/MotorFirma.h"

#include <QDir>
#include <QFile>

#include <utility>
#include <vector>

using ui::MsgAnswer;

// A row's fields and values, as a test writes them.
using Campos = std::vector<std::pair<const char *, db::Value>>;

// The main window's sum label, as a list fills it.
class SomaPrincipal final : public JanelaPrincipal::ServicosJanelaPrincipal
{
public:
    void ActivaBotao(const QString &, bool) override {}
    void DefineDicaBotao(const QString &, const QString &) override {}
    QWidget *FormActivo() const override { return nullptr; }
    void MDITabs() override {}
    void MostraSoma(const QString &legenda, bool visivel) override { soma = visivel ? legenda : QString(); }
    QString soma;
};

// Adds one row to tabela with the values bound; answers its ID.
inline qint64 insere(db::Database &base, const QString &tabela, const Campos &campos)
{
    QStringList nomes, marcas;
    db::Params valores;
    for (const auto &[nome, valor] : campos) {
        nomes << QString::fromLatin1(nome);
        marcas << QStringLiteral("?");
        valores.push_back(valor);
    }
    base.execute(fixtureDoor(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, nomes.join(u','), marcas.join(u',')), valores);
    return base.lastInsertId();
}

// A firm's control folder as the upkeep finds it: the cost-control database made by its creator,
// the configuration file made by its own creator and a supplier-evaluation file whose table
// already has the upkeep's fields. The folder's name holds a quote, so a path pasted into SQL
// text would break. A test told the server as its engine (motor, in its constructor) finds the
// firm's databases there, its settings naming the server; where no server was started it is
// skipped before any set-up runs.
class FixtureControlo : public FixtureFirma
{
protected:
    void SetUp() override
    {
        FixtureFirma::SetUp();
        motor.fixa();
        pasta = raiz.path(QStringLiteral("Controlo d'Obra"));
        ASSERT_TRUE(QDir().mkpath(pasta));
        pasta += QLatin1Char('/');
        motores.coloca(motor, pasta);
        BaseControlo::CriaBaseControlo(caminho());
        BaseConfiguracao::CriaFicheiro(configuracao());
        criaAvaliacao({QStringLiteral("atrasonacompra"), QStringLiteral("atrasonaexecucao")});
    }

    QString caminho() const { return base(QStringLiteral("BREVANTIX.CCUSTOS")); }
    QString configuracao() const { return base(QStringLiteral("carvelo.configur")); }
    QString avaliacao() const { return base(QStringLiteral("carvelo.aval")); }
    QString base(const QString &nome) const { return motores.noServidor() ? motores.base(nome) : pasta + nome; }

    // The evaluations table with the given later fields.
    void criaAvaliacao(const QStringList &campos, const QString &tabela = QStringLiteral("Avaliacao"))
    {
        db::TableDef t{tabela,
                       {db::FieldDef::counter(QStringLiteral("ID")), db::FieldDef::longField(QStringLiteral("fornecedor"))},
                       {{QStringLiteral("ID"), {QStringLiteral("ID")}, true, true}}};
        for (const QString &c : campos)
            t.fields.push_back(db::FieldDef::boolean(c));
        MotorFirma::recria(avaliacao(), [&t](db::Database &aval) { aval.createTable(t); });
    }

    // A row of a table of the cost-control file, its fields named; its ID.
    qint64 insere(const QString &tabela, const Campos &campos)
    {
        db::Database base = db::Database::open(caminho());
        return ::insere(base, tabela, campos);
    }

    // The cost-control file as an older version left it.
    void altera(const std::function<void(db::Database &)> &alteracao)
    {
        db::Database base = db::Database::open(caminho());
        alteracao(base);
    }

    static void semCampos(db::Database &base, const QString &tabela, const QStringList &campos)
    {
        db::TableDef def = *base.tableDef(tabela);
        std::erase_if(def.fields, [&](const db::FieldDef &f) { return campos.contains(f.name, Qt::CaseInsensitive); });
        std::erase_if(def.indexes, [&](const db::IndexDef &i) {
            return std::any_of(i.fields.begin(), i.fields.end(), [&](const QString &f) { return campos.contains(f, Qt::CaseInsensitive); });
        });
        base.rebuildTable(def);
    }

    // A table of another area, made as that area makes it.
    static void criaDeclarada(db::Database &base, const QString &tabela)
    {
        const EsquemaControloCustos::Linha &l = EsquemaControloCustos::LinhaTabela(tabela);
        base.createTable({l.tabela, l.campos, l.indices});
    }

    // Runs accao expecting exactly these messages, in this order.
    template <class Accao>
    static auto comMensagens(const QStringList &mensagens, Accao accao)
    {
        for (const QString &m : mensagens)
            scriptedHost().expectMessage(MsgAnswer::Ok, m);
        auto resultado = accao();
        EXPECT_EQ(mensagensVistas().join(QLatin1Char('\n')).toStdString(), mensagens.join(QLatin1Char('\n')).toStdString());
        scriptedHost().reset();
        return resultado;
    }

    // The upkeep as the register's window runs it on opening, expecting exactly these messages.
    BaseControlo::Relatorio actualiza(const QStringList &mensagens = {})
    {
        return comMensagens(mensagens, [&] { return AvisosControlo::ActualizaBaseControlo(pasta); });
    }

    // A new creator's file in place of the one there.
    void recria()
    {
        QFile::setPermissions(caminho(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::remove(caminho());
        BaseControlo::CriaBaseControlo(caminho());
    }

    static QStringList mensagensVistas()
    {
        QStringList textos;
        for (const auto &q : scriptedHost().asked())
            textos << q.text;
        return textos;
    }

    static QByteArray bytes(const QString &ficheiro)
    {
        QFile f(ficheiro);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A table as a set of fields and indexes, whatever order they were added in.
    static QStringList forma(const db::TableDef &def)
    {
        QStringList partes;
        for (const db::FieldDef &f : def.fields)
            partes << QStringLiteral("%1 %2 %3 %4")
                          .arg(f.name.toLower(), db::fieldTypeName(f.type))
                          .arg(f.effectiveSize())
                          .arg(f.allowZeroLength && (f.type == db::FieldType::Text || f.type == db::FieldType::Memo));
        for (const db::IndexDef &i : def.indexes)
            partes << QStringLiteral("index %1 (%2) %3 %4")
                          .arg(i.name.toLower(), i.fields.join(QLatin1Char(',')).toLower())
                          .arg(i.primary)
                          .arg(i.unique || i.primary);
        partes.sort();
        return partes;
    }

    TempDir raiz;
    QString pasta;
    MotorEscolhido motor;
    MotorFirma motores;
};
