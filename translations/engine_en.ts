<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>RunFrame</name>
    <message>
        <source>Limite Excedido de Tabelas Selecionadas.</source>
        <translation>Limit of Selected Tables Exceeded.</translation>
    </message>
    <message>
        <source>Dúvidas entre em contato com (%1)</source>
        <translation>Questions contact (%1)</translation>
    </message>
    <message>
        <source>PROCESSO ABORTADO.</source>
        <translation>ABORTED PROCESS.</translation>
    </message>
</context>
</TS>
