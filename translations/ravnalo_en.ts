<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="hr_HR">
<context>
    <name>QFileDialog</name>
    <message>
        <location filename="../forms/results/save_name_dialog.cpp" line="+40"/>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
