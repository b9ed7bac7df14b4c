' Invoices.vb - builds invoice lines and prints a summary.
' Quotes in comments start nothing: "half quoted, don't mind it.
REM Old-style remark with a "quote" too
Option Strict On
Option Explicit On
Option Infer Off
Option Compare Binary

Imports System
Imports System.Collections.Generic
Imports System.Globalization
Imports System.Text

#Const TRACE_INVOICES = True

Namespace Billing

    ''' <summary>One line of an invoice. Doc comment with "quotes".</summary>
    Public Class InvoiceLine
        Public Property Sku As String
        Public Property Quantity As Integer
        Public Property UnitPrice As Decimal

        Public Sub New(sku As String, quantity As Integer, unitPrice As Decimal)
            Me.Sku = sku
            Me.Quantity = quantity
            Me.UnitPrice = unitPrice
        End Sub

        Public ReadOnly Property Total As Decimal
            Get
                Return Quantity * UnitPrice
            End Get
        End Property
    End Class

    Public Module InvoicePrinter
        Private Const VatRate As Decimal = 0.19D
        Private Const MaxLines As Integer = 1_000
        Private Const Mask As Integer = &HFF00, Octal As Integer = &O755, Bits As Integer = &B1010
        Private Const Ratio As Double = 1.5E-3, Tiny As Single = 0.5F, Big As Long = 9999999999L
        Private ReadOnly DueDate As Date = #12/31/2024#
        Private ReadOnly Cutoff As Date = #1/15/2025 3:45 PM#
        Private ReadOnly Noon As Date = #12:00:00 PM#

        ' Keywords inside identifiers stay plain: EndDate, ForEachItem, Nextline, IfNeeded, classic
        Private EndDate As Date, ForEachItem As Boolean, Nextline As String, IfNeeded As Integer

        Private ReadOnly Tricky As String() = {
            "a ' not a comment",
            "doubled ""quotes"" inside",
            "REM is not a remark here",
            "ends with a backslash \",
            ""
        }

        Public Function Subtotal(lines As IEnumerable(Of InvoiceLine)) As Decimal
            Dim sum As Decimal = 0
            For Each line In lines
                If line Is Nothing Then Continue For
                sum += line.Total
            Next
            Return sum
        End Function

        Public Function Format(lines As List(Of InvoiceLine)) As String
            Dim sb As New StringBuilder()
            Dim [property] As Char = "Y"c, [Next] As String = "say ""hi""" ' escaped names stay plain
            sb.AppendLine("Sku;Qty;Total")
            For i As Integer = 0 To lines.Count - 1 Step 1
                Dim l = lines(i)
                sb.Append(l.Sku).Append(";"c).Append(l.Quantity).Append(";"c)
                sb.AppendLine(l.Total.ToString("F2", CultureInfo.InvariantCulture))
            Next i
            Dim net = Subtotal(lines)
            sb.AppendFormat("Net: {0:F2}, VAT: {1:F2}", net, net * VatRate) : REM trailing remark
            Return sb.ToString()
        End Function

        Private Function Classify(amount As Decimal) As String
            Select Case amount
                Case Is < 0
                    Return "credit"
                Case 0 To 99.99D
                    Return "small"
                Case Else
                    Return "large"
            End Select
        End Function

        Public Sub Main()
            Dim lines As New List(Of InvoiceLine) From {
                New InvoiceLine("A-1", 3, 2.5D),
                New InvoiceLine("B-7", 1, 19.99D)
            }
            Dim text As String = Format(lines)
            Console.WriteLine(text)
            Dim total As Decimal = Subtotal(lines)
            If total > 100 AndAlso Not lines.Count = 0 Then
                Console.WriteLine("Large invoice: " & Classify(total))
            ElseIf total = 0 OrElse lines Is Nothing Then
                Console.WriteLine("Empty")
            Else
                Console.WriteLine("Due " & DueDate.ToString("d") & " ' not a comment")
            End If

            Dim counter As Integer = 0
            Do While counter < 3
                counter += 1
            Loop
            While counter > 0
                counter -= 1
            End While

            Try
                Dim bad = CInt("x")
            Catch ex As FormatException When ex.Message <> ""
                Console.WriteLine("bad number: " & ex.Message)
            Finally
                Console.WriteLine("done")
            End Try

#If TRACE_INVOICES Then
            Console.WriteLine("trace on")
#Else
            Console.WriteLine("trace off")
#End If
            Dim flags = True And False Or Not True Xor False
            Dim obj As Object = Nothing
            If TypeOf obj Is String Then Console.WriteLine(DirectCast(obj, String))
        End Sub
    End Module

    Public Interface IPrintable
        Function Print() As String
    End Interface

    Public MustInherit Class Document
        Implements IPrintable
        Public MustOverride Function Print() As String Implements IPrintable.Print
        Protected Overridable Sub OnPrinted()
        End Sub
    End Class

    public class LowerCaseStillWorks
        dim x as integer = 10 ' keywords are case-insensitive
        rem lower-case remark
    end class

End Namespace
