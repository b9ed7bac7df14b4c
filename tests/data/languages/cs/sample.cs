// OrderProcessor.cs - validates and prices incoming orders.
// Quotes in comments start nothing: don't, "half
/* Block comment with "quotes", an apostrophe ' and a // marker. */
#nullable enable
#define TRACE_ORDERS
#region Usings
using System;
using System.Collections.Generic;
using System.Linq;
using System.Text;
using System.Threading.Tasks;
#endregion

namespace Shop.Orders;

/// <summary>
/// Prices orders and keeps an audit trail. Doc comment with "quotes" and a // marker.
/// </summary>
[Serializable]
public sealed partial class OrderProcessor : IDisposable
{
    private const decimal VatRate = 0.19m;
    private const double Epsilon = 1e-9, Half = .5d;
    private const long MaxCents = 9_999_999_999L;
    private const uint Mask = 0xFF_FFu, Flags = 0b1010_0101u;
    private const ulong Big = 18_446_744_073_709_551_615UL;
    private const char Separator = ';', Quote = '"', Apostrophe = '\'', Backslash = '\\';
    private const char Heart = '\u2665';

    // Keywords inside identifiers stay plain: interfaceType, newTotal, classic, returnCode.
    private int interfaceType, newTotal, returnCode;
    private bool classic;

    private readonly List<string> _audit = new();
    private readonly Dictionary<string, decimal> _prices = new(StringComparer.Ordinal);
    private bool _disposed;

    public event EventHandler<string>? Audited;

    public record Line(string Sku, int Quantity);

    public record Order(int Id, string Customer, IReadOnlyList<Line> Lines)
    {
        public bool IsEmpty => Lines.Count == 0;
    }

    public OrderProcessor(IDictionary<string, decimal> prices)
    {
        foreach (var (sku, price) in prices)
        {
            _prices[sku] = price;
        }
    }

    public decimal Total(Order order)
    {
        ArgumentNullException.ThrowIfNull(order);
        if (order.IsEmpty) return 0m;

        decimal net = 0;
        foreach (var line in order.Lines)
        {
            if (!_prices.TryGetValue(line.Sku, out var price))
                throw new KeyNotFoundException($"unknown SKU \"{line.Sku}\" in order {order.Id}");
            checked { net += price * line.Quantity; }
        }
        var gross = Math.Round(net * (1 + VatRate), 2, MidpointRounding.AwayFromZero);
        Log($"order {order.Id}: net={net:F2} gross={gross:F2}");
        return gross;
    }

    public IEnumerable<string> Customers(IEnumerable<Order> orders) =>
        from o in orders
        where !o.IsEmpty
        orderby o.Customer ascending
        select o.Customer;

    public ILookup<string, decimal> TotalsBy(IEnumerable<Order> orders, IEnumerable<Customer> customers) =>
        from Order o in orders
        join c in customers on o.Customer equals c.Name
        let total = o.Lines.Sum(l => l.Quantity)
        group total by c.Region into region
        orderby region.Key descending
        select region;

    // Query words are names elsewhere: a variable, a verbatim identifier, a method.
    private static int Select(int from, int @where, int @base) => from + @where + @base;

    private EventHandler? _changed;
    public event EventHandler Changed
    {
        add { _changed += value; }
        remove => _changed -= value;
    }

    private static string Flag(bool on) => $"state: {(on ? "on" : "off")} // kept";
    private static readonly string Raw = """
        raw "quoted" text, // no comment, {no hole}
        """;
    private static string RawHole(int n) => $"""{n} has "quotes" """ + global::System.Environment.NewLine;

    public async Task<int> CountAsync(IAsyncEnumerable<Order> orders)
    {
        var count = 0;
        await foreach (var order in orders)
        {
            count += order switch
            {
                { IsEmpty: true } => 0,
                { Lines.Count: > 10 } and not null => 2,
                _ => 1,
            };
        }
        return count;
    }

    public static string Describe(object? value) => value switch
    {
        null => "nothing",
        int n when n < 0 => "negative",
        string s => @"verbatim ""text"" with a backslash \ at the end\",
        _ => value.ToString() ?? string.Empty,
    };

    private static readonly string[] Tricky =
    {
        "a // not a comment",
        "a /* not a comment */ either",
        "escaped \"quotes\" and a backslash \\",
        "ends with a backslash \\\\",
        @"C:\temp\",
        @"multi-line verbatim
  with ""doubled"" quotes and // no comment",
        $"interpolated {Half} and {{braces}}",
        $@"interpolated verbatim {Epsilon} in C:\logs\",
        "apostrophe ' inside",
    };

    private void Log(string message)
    {
#if TRACE_ORDERS
        _audit.Add(message);
        Audited?.Invoke(this, message);
#endif
    }

    public string Report()
    {
        var sb = new StringBuilder();
        sb.AppendLine("sku;price");
        foreach (var kv in _prices.OrderBy(p => p.Key))
            sb.Append(kv.Key).Append(Separator).Append(kv.Value.ToString("F2")).Append('\n');
        return sb.ToString();
    }

#if false
    // Switched off: painted grey as a whole, "strings" and 42 included.
    private void Legacy() { var x = "old"; }
#endif

    unsafe static int Sum(int* values, int count)
    {
        int total = 0;
        for (int i = 0; i < count; i++) total += values[i];
        return total;
    }

    public void Dispose()
    {
        if (_disposed) return;
        _disposed = true;
        _audit.Clear();
        GC.SuppressFinalize(this);
    }

    public static void Main(string[] args)
    {
        using var processor = new OrderProcessor(new Dictionary<string, decimal>
        {
            ["A-1"] = 2.50m,
            ["B-7"] = 19.99m,
        });
        var order = new Order(1, "ACME", new List<Line> { new("A-1", 3), new("B-7", 1) });
        try
        {
            Console.WriteLine(processor.Total(order));
            Console.WriteLine(Describe(null) + Describe(-1) + Describe("x"));
        }
        catch (KeyNotFoundException e) when (e.Message.Contains('"'))
        {
            Console.Error.WriteLine("error: " + e.Message);
        }
        finally
        {
            Console.WriteLine(typeof(OrderProcessor).Name + nameof(Main) + sizeof(int));
        }
        bool ok = true, done = false; object? nothing = null;
        Console.WriteLine(ok is true && !done ? nothing : default);
    }
}

/* An unterminated comment runs to the end of the file:
class Never { }
