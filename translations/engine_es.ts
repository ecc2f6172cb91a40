<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>RunFrame</name>
    <message>
        <source>Limite Excedido de Tabelas Selecionadas.</source>
        <translation>Límite de Tablas Seleccionadas Excedido.</translation>
    </message>
    <message>
        <source>Dúvidas entre em contato com (%1)</source>
        <translation>Dudas póngase en contacto con (%1)</translation>
    </message>
    <message>
        <source>PROCESSO ABORTADO.</source>
        <translation>PROCEDIMIENTO ABORTADO.</translation>
    </message>
</context>
</TS>
