#!/usr/bin/env ruby
# frozen_string_literal: true
#
# inventory.rb - keeps a small stock list and prints reorder reports.
# Comments hide code: "not a string", 'nor this', do end if 42

require 'json'
require_relative "lib/store"

=begin
Block comments run from =begin to =end at the start of a line.
Nothing in here is code: class Foo; def bar; end; end
=end

module Inventory
  VERSION = "1.4.2"
  DEFAULT_LIMIT = 25
  UNITS = %w[box crate pallet].freeze
  FLAGS = %i(fragile cold heavy)
  HEX_MASK = 0xFF_FF
  RATIO = 1.5e-3
  MAX = 1_000_000

  class Error < StandardError; end

  class Item
    include Comparable
    attr_reader :sku, :name, :count
    attr_accessor :price

    @@created = 0

    def initialize(sku, name, count = 0, price: 0.0)
      @sku = sku
      @name = name
      @count = count
      @price = price
      @@created += 1
    end

    def <=>(other)
      sku <=> other.sku
    end

    def low?(limit = DEFAULT_LIMIT)
      count < limit
    end

    def restock!(amount)
      raise Error, "amount must be positive, got #{amount}" unless amount.positive?
      @count += amount
      self
    end

    # Keywords after a dot are method names: item.class, list.end, job.then
    def describe
      kind = self.class.name
      "#{kind}(#{sku}: #{name} x#{count} @ #{format('%.2f', price)})"
    end

    def to_h
      { sku: sku, name: name, count: count, "price" => price }
    end
  end

  class Store
    attr_reader :items

    def initialize(path)
      @path = path
      @items = {}
      $stderr.puts "loading #{path}" if $VERBOSE
    end

    def load
      return self unless File.exist?(@path)
      data = JSON.parse(File.read(@path))
      data.each do |row|
        item = Item.new(row["sku"], row['name'], row.fetch("count", 0))
        @items[item.sku] = item
      end
      self
    rescue JSON::ParserError => e
      warn "bad file: #{e.message}"
      self
    ensure
      @loaded = true
    end

    def find(pattern)
      rx = pattern.is_a?(Regexp) ? pattern : /#{Regexp.escape(pattern)}/i
      items.values.select { |it| it.name =~ rx }
    end

    def low_stock(limit = DEFAULT_LIMIT)
      items.values.select { |it| it.low?(limit) }.sort
    end

    def each_line
      return to_enum(:each_line) unless block_given?
      items.each_value { |it| yield it.describe }
    end

    def report
      lines = low_stock.map { |it| "  - #{it.name.ljust(20)} #{it.count}" }
      <<~TEXT
        Reorder report for #{@path}
        #{lines.empty? ? "  nothing to reorder" : lines.join("\n")}
        # this line is text, not a comment; it's fine
      TEXT
    end
  end

  def self.parse_args(argv)
    options = { limit: DEFAULT_LIMIT, verbose: false }
    until argv.empty?
      case (arg = argv.shift)
      when "-l", "--limit" then options[:limit] = Integer(argv.shift)
      when /\A--path=(.+)\z/ then options[:path] = $1
      when '-v' then options[:verbose] = true
      else
        raise ArgumentError, %q(unknown option: ") + arg + '"'
      end
    end
    options
  end
end

# Strings with escapes and quotes inside: a # is no comment in here
PATTERNS = [
  "tab\there, quote \" and backslash \\",
  'it\'s single-quoted, "double" inside',
  %Q{braces {nest} with #{Inventory::VERSION}},
  %r{^/usr/(local/)?bin}i
].freeze

# Extended regular expressions span lines, flags included
URL = %r{
  \A https?://(?<host>[^/]+)   # the host
  (?<path>/\S*)?\z
}xi
VERSION_RE = /
  (\d+) \. (\d+)   # major and minor
/x

total = 0
[1, 2, 3].each_with_index do |n, i|
  total += n * i unless n.zero? or i.nil?
  next if n.even?
  break if total > 10 && !defined?(STOP)
end

status = `git rev-parse --short HEAD`.strip rescue "unknown"
label = :"quoted symbol"
ratio = total / 3.0
path = __FILE__
line = __LINE__
puts "#{label} #{ratio} #{path}:#{line} #{status}"

if $PROGRAM_NAME == __FILE__
  opts = Inventory.parse_args(ARGV.dup)
  store = Inventory::Store.new(opts[:path] || "stock.json").load
  print store.report
  exit 0
end

__END__
Data after the end marker: puts "never run"
