Attribute VB_Name = "ReportTools"
' ReportTools.bas - exports a worksheet range as CSV and mails a summary.
' Comments hide code: "not a string", Dim x As Integer, If Then End 42
Rem Rem comments work too, at the start of a line or after a colon.
Option Explicit

#If VBA7 Then
    Private Declare PtrSafe Function GetTickCount Lib "kernel32" () As Long
#Else
    Private Declare Function GetTickCount Lib "kernel32" () As Long
#End If

Private Const MAX_ROWS As Long = 65536
Private Const SEPARATOR As String = ","
Private Const MASK As Long = &HFF00&
Private Const RATIO As Double = 2.5E-3
Private Const START_DATE As Date = #1/15/2024#

Public Type ExportResult
    Rows As Long
    Path As String
    Elapsed As Single
End Type

' Keywords inside words stay plain: Ending, IfCount, Dimmer, ToDo, oSub.Next
Private IfCount As Integer

Public Function QuoteField(ByVal Value As Variant) As String
    Dim text As String
    If IsNull(Value) Or IsEmpty(Value) Then
        QuoteField = ""
        Exit Function
    End If
    text = CStr(Value)
    If InStr(text, SEPARATOR) > 0 Or InStr(text, """") > 0 Then
        text = """" & Replace(text, """", """""") & """"
    End If
    QuoteField = text
End Function

Public Function ExportRange(ByRef Source As Range, ByVal Path As String) As ExportResult
    Dim fso As Object, stream As Object
    Dim r As Long, c As Long, line As String
    Dim started As Long
    Dim result As ExportResult

    On Error GoTo Failed
    started = GetTickCount()
    Set fso = CreateObject("Scripting.FileSystemObject")
    Set stream = fso.CreateTextFile(Path, True)

    For r = 1 To Source.Rows.Count
        If r > MAX_ROWS Then Exit For
        line = ""
        For c = 1 To Source.Columns.Count
            If c > 1 Then line = line & SEPARATOR
            line = line & QuoteField(Source.Cells(r, c).Value)
        Next c
        stream.WriteLine line
        result.Rows = result.Rows + 1
    Next r

    stream.Close
    result.Path = Path
    result.Elapsed = (GetTickCount() - started) / 1000!
    ExportRange = result
    Exit Function

Failed:
    MsgBox "Export failed: " & Err.Description & " (" & Err.Number & ")", vbCritical
    If Not stream Is Nothing Then stream.Close
End Function

Public Sub MailSummary(ByVal Recipient As String, ByRef Result As ExportResult)
    Dim outlook As Object, mail As Object
    Dim body As String
    Dim parts() As String
    Dim i As Integer

    parts = Split("rows,path,seconds", ",")
    ReDim Preserve parts(UBound(parts) + 1)
    parts(UBound(parts)) = "sent " & Format(Now, "yyyy-mm-dd hh:nn")

    body = "Rows: " & Result.Rows & vbCrLf & _
           "File: " & Result.Path & vbCrLf & _
           "Time: " & Format(Result.Elapsed, "0.00") & " s" ' trailing comment
    Select Case Result.Rows
        Case 0
            body = body & vbCrLf & "Nothing was exported - it's empty."
        Case 1 To 99
            body = body & vbCrLf & "A small export."
        Case Else
            body = body & vbCrLf & "A large export; check the 'Path' column."
    End Select

    i = LBound(parts)
    Do While i <= UBound(parts)
        Debug.Print i, parts(i)
        i = i + 1
    Loop

    Set outlook = CreateObject("Outlook.Application")
    Set mail = outlook.CreateItem(0)
    With mail
        .To = Recipient
        .Subject = "Export of " & Result.Rows & " rows"
        .Body = body
        .Send
    End With
    Set mail = Nothing: Rem released here
    Set outlook = Nothing
End Sub

Private Sub Demo()
    Dim res As ExportResult
    Dim n As Integer
    n = 0
    While n < 3 And IfCount >= 0
        n = n + 1
    Wend
    Do
        n = n - 1
    Loop Until n <= 0
    res = ExportRange(ActiveSheet.UsedRange, Environ("TEMP") & "\report.csv")
    If res.Rows > 0 Then MailSummary "team@example.com", res Else Debug.Print "empty"
    Debug.Print MASK Mod 7, RATIO * 2, START_DATE, TypeName(res.Path) = "String"
End Sub
