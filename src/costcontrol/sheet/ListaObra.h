#pragma once

#include "common/grid/JanelaGrelha.h"

// A list of one work that is read, never typed into: its grid of one fixed row and column on
// white, kind "GO", and "Sair", which closes it with its frame.
class ListaObra : public JanelaGrelha
{
public:
    ListaObra(const QString &formName, int colunas, QWidget *parent = nullptr);

    void Ok_Click();
};
