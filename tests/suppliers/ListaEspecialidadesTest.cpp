/*
 * Checks the text form in which a supplier's specialties are stored: IDs in order, each followed
 * by one space, and Null for an empty list. A table of cases runs each list through an addition or
 * a removal.
 */
#include "suppliers/data/ListaEspecialidades.h"

#include <gtest/gtest.h>

namespace {

QString texto(const db::Value &v)
{
    return v.isNull() ? QStringLiteral("<null>") : v.toText();
}

} // namespace

TEST(ListaEspecialidadesTest, ItemsAreAddedOnceAndRemovedWholeInTheStoredForm)
{
    const struct
    {
        const char *lista; // nullptr: Null
        bool acrescenta;
        qint64 id;
        const char *depois;
    } casos[] = {
        {"3 13 ", true, 3, "3 13 "},
        {"3 13 ", true, 1, "3 13 1 "},
        {"3 13 1 ", false, 3, "13 1 "},
        {"3 13 ", false, 1, "3 13 "},
        {"13 ", false, 13, "<null>"},
        {nullptr, true, 5, "5 "},
        {nullptr, false, 5, "<null>"},
        {"   ", true, 2, "2 "},
        // Lists written by hand: leading, doubled or missing spaces never glue two IDs together.
        {"  3  13", true, 1, "3 13 1 "},
        {"3 3 13 ", false, 3, "13 "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.lista ? c.lista : "Null");
        // A null pointer in the table stands for a database Null, kept apart from a list of
        // blanks.
        const db::Value lista = c.lista ? db::Value(QString::fromLatin1(c.lista)) : db::Value();
        const db::Value depois = c.acrescenta ? ListaEspecialidades::Acrescenta(lista, c.id) : ListaEspecialidades::Remove(lista, c.id);
        EXPECT_EQ(texto(depois), QString::fromLatin1(c.depois));
    }
    EXPECT_TRUE(ListaEspecialidades::Contem(db::Value(QStringLiteral("3 13 ")), 13));
    EXPECT_FALSE(ListaEspecialidades::Contem(db::Value(QStringLiteral("3 13 ")), 1));
    // An item that is not a number is skipped without losing those after it.
    EXPECT_EQ(ListaEspecialidades::Ids(db::Value(QStringLiteral("3 x 15 "))), (std::vector<qint64>{3, 15}));
}
