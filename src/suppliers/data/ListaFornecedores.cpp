#include "suppliers/data/ListaFornecedores.h"

#include "platform/db/Recordset.h"

#include <QStringList>

namespace ListaFornecedores {

std::vector<Linha> Le(db::Database &base)
{
    const QString tabela = QStringLiteral("Fornecedores");
    // Only the fields the file has: a file the upkeep could not bring up to date still lists.
    const char *const campos[] = {"fornecedor", "nomefornecedor", "codigopostal", "email", "especialidades", "excluida", "encerrada"};
    QStringList colunas;
    for (const char *c : campos) {
        const QString campo = QString::fromLatin1(c);
        colunas << (base.hasField(tabela, campo) ? base.quotedField(tabela, campo) : QStringLiteral("NULL"));
    }
    const QString sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                            .arg(colunas.join(QStringLiteral(", ")), base.quotedTable(tabela),
                                 base.quotedField(tabela, QStringLiteral("nomefornecedor")));
    std::vector<Linha> linhas;
    for (db::Recordset rs = base.openRecordset(sql); !rs.eof(); rs.moveNext()) {
        const QString nome = rs.value(1).isNull() ? QString() : rs.value(1).toText();
        if (nome.trimmed().isEmpty())
            continue;
        Linha l;
        if (!rs.value(0).isNull() && rs.value(0).isNumeric())
            l.fornecedor = rs.value(0).toLong();
        l.nome = nome;
        const auto texto = [&rs](int i) { return rs.value(i).isNull() ? QString() : rs.value(i).toText(); };
        l.localidade = texto(2);
        l.email = texto(3);
        l.especialidades = texto(4);
        l.excluida = !rs.value(5).isNull() && rs.value(5).toBool();
        l.encerrada = !rs.value(6).isNull() && rs.value(6).toBool();
        linhas.push_back(std::move(l));
    }
    return linhas;
}

} // namespace ListaFornecedores
