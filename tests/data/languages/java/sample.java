/*
 * InventoryService.java - a small in-memory inventory with a text report.
 * A quote " and an apostrophe ' in a block comment start nothing.
 */
package com.example.inventory;

import java.math.BigDecimal;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Optional;
import java.util.function.Predicate;

/**
 * Keeps items by SKU and answers simple queries.
 *
 * <p>Javadoc with {@code "quoted"} text, an {@link Item} link and a // marker.
 *
 * @author Example Team
 * @since 2.1
 */
@SuppressWarnings("unchecked")
public final class InventoryService implements AutoCloseable {

    private static final int DEFAULT_CAPACITY = 1_024;
    private static final long MAX_UNITS = 9_999_999_999L;
    private static final double VAT = 0.19d, DISCOUNT = 5e-2, TINY = .5f;
    private static final int MASK = 0xFF_FF, FLAGS = 0b1010_0101, LEGACY_OCTAL = 0755;
    private static final char SEPARATOR = ';', QUOTE = '"', APOSTROPHE = '\'', BACKSLASH = '\\';
    private static final char SNOWMAN = '\u2603';

    // Keywords inside identifiers stay plain: interfaceName, newCount, classic, returnValue.
    private String interfaceName = "inventory";
    private int newCount, returnValue;
    private boolean classic;

    private final Map<String, Item> items = new HashMap<>(DEFAULT_CAPACITY);
    private volatile boolean closed;

    /** One stock entry; records make the equals/hashCode dance go away. */
    public record Item(String sku, String name, int units, BigDecimal price) {
        public Item {
            if (units < 0) {
                throw new IllegalArgumentException("units must be >= 0, got " + units);
            }
        }

        BigDecimal total() {
            return price.multiply(BigDecimal.valueOf(units));
        }
    }

    public sealed interface Event permits Added, Removed {}

    public record Added(Item item) implements Event {}

    public record Removed(String sku) implements Event {}

    @Override
    public synchronized void close() {
        closed = true;
    }

    public void add(Item item) {
        ensureOpen();
        items.merge(item.sku(), item, (old, fresh) ->
                new Item(old.sku(), old.name(), old.units() + fresh.units(), fresh.price()));
    }

    public Optional<Item> find(String sku) {
        return Optional.ofNullable(items.get(sku));
    }

    public List<Item> select(Predicate<Item> filter) {
        var result = new ArrayList<Item>();
        for (Item item : items.values()) {
            if (filter.test(item)) result.add(item);
        }
        result.sort((a, b) -> a.sku().compareTo(b.sku()));
        return result;
    }

    public String describe(Event event) {
        return switch (event) {
            case Added a when a.item().units() == 0 -> "added nothing";
            case Added a -> "added " + a.item().name();
            case Removed r -> {
                String message = "removed " + r.sku();
                yield message;
            }
        };
    }

    public String report() {
        StringBuilder out = new StringBuilder();
        out.append("SKU;Name;Units;Total\n");
        for (Item item : select(i -> true)) {
            out.append(item.sku()).append(SEPARATOR)
               .append(escape(item.name())).append(SEPARATOR)
               .append(item.units()).append(SEPARATOR)
               .append(item.total()).append('\n');
        }
        return out.toString();
    }

    static String escape(String text) {
        // A "quote" in a line comment, and a /* that opens nothing
        if (text.indexOf(SEPARATOR) < 0 && text.indexOf('"') < 0) return text;
        return "\"" + text.replace("\"", "\"\"") + "\"";
    }

    String template() {
        return """
            Report for "%s"
              // this is text, not a comment
              /* neither is this */
              a backslash at the end \\
            done""".formatted(interfaceName);
    }

    static final String URL = "http://example.com/a//b"; // the comment starts here
    static final String TRICKY = "/* not a comment */ and \"// still a string\"";
    static final String ENDS_WITH_BACKSLASH = "C:\\temp\\";
    static final String UNTERMINATED_LOOKING = "it's fine";

    private void ensureOpen() {
        if (closed) {
            throw new IllegalStateException("service is closed");
        }
    }

    @FunctionalInterface
    interface Pricing {
        BigDecimal apply(Item item);
    }

    public @interface Audited {
        String value() default "";
        int level() default 1;
    }

    @Audited(value = "main", level = 2)
    public static void main(String[] args) throws Exception {
        try (InventoryService service = new InventoryService()) {
            service.add(new Item("A-1", "Widget", 3, new BigDecimal("2.50")));
            service.add(new Item("B-7", "Gadget; deluxe", 1, new BigDecimal("19.99")));
            service.add(new Item("A-1", "Widget", 2, new BigDecimal("2.40")));
            int[] counts = {1, 2, 3};
            long sum = 0L;
            for (int i = 0; i < counts.length; i++) {
                sum += counts[i] * (long) MASK;
            }
            assert sum > 0 : "sum must be positive";
            System.out.println(service.report());
            System.out.printf("%s %d%n", service.template(), sum);
            Object o = service.find("A-1").orElse(null);
            if (o instanceof Item item && item.units() > 0) {
                System.out.println(item.name() + " in stock");
            }
        } catch (IllegalArgumentException | IllegalStateException e) {
            System.err.println("error: " + e.getMessage());
        } finally {
            System.out.println("bye");
        }
    }
}

/* An unterminated comment at the end runs to the end of the file:
class Never {}
