# Makefile for the harbour tide tables.
# Comments run to the end of the line; a \# is a literal hash.

SHELL := /bin/sh
.DEFAULT_GOAL := all

PREFIX ?= /usr/local
BINDIR  = $(PREFIX)/bin
DATADIR = $(PREFIX)/share/tides
VERSION := 1.2.3
CC ?= gcc
CFLAGS += -O2 -g -Wall -Wextra -std=c11
CPPFLAGS = -I include -DVERSION=\"$(VERSION)\" -DDATADIR='"$(DATADIR)"'
LDLIBS = -lm
override WARN := -Werror
export LC_ALL = C
unexport DEBUG
define_lines = $(words $(SRCS)) files
HASH = \#not-a-comment

SRCS := $(wildcard src/*.c)
OBJS := $(patsubst src/%.c,build/%.o,$(SRCS))
DEPS := $(OBJS:.o=.d)
PORTS = cowes yarmouth lymington
TABLES = $(addprefix data/,$(addsuffix .tbl,$(PORTS)))
GIT_REV := $(shell git rev-parse --short HEAD 2>/dev/null || echo unknown)
UPPER = $(shell echo '$(1)' | tr a-z A-Z)
NOW != date +%Y-%m-%d

ifeq ($(origin CC),default)
  CC = cc
endif

ifneq (,$(filter debug,$(MAKECMDGOALS)))
CFLAGS := $(filter-out -O2,$(CFLAGS)) -O0 -DDEBUG=1
else ifdef RELEASE
CFLAGS += -DNDEBUG
else
CFLAGS += -DTRACE=0
endif

ifndef QUIET
Q :=
else
Q := @
endif

.PHONY: all clean install check dist debug help
.SUFFIXES:

all: tides $(TABLES)

config.h: config.h.in
	sed -e 's|@PREFIX@|$(PREFIX)|' config.h.in > $@

tides: $(OBJS)
	$(Q)$(CC) $(LDFLAGS) -o $@ $^ $(LDLIBS)
	@echo "linked $@ from $(words $^) objects"

build/%.o: src/%.c | build
	$(Q)$(CC) $(CPPFLAGS) $(CFLAGS) -MMD -MP -c -o $@ $<

build:
	mkdir -p $@

data/%.tbl: raw/%.csv scripts/convert.awk
	awk -F, -f scripts/convert.awk '$<' > '$@.tmp' && mv '$@.tmp' '$@'

check: tides
	@for port in $(PORTS); do \
	  if ./tides --port "$$port" --check; then \
	    echo "ok   $$port"; \
	  else \
	    echo "FAIL $$port" >&2; exit 1; \
	  fi; \
	done
	@test -z "$$(./tides --list | grep -v '^[a-z]*$$')"  # no odd names

install: all
	install -d '$(DESTDIR)$(BINDIR)' "$(DESTDIR)$(DATADIR)"
	install -m 755 tides $(DESTDIR)$(BINDIR)/tides
	install -m 644 $(TABLES) $(DESTDIR)$(DATADIR)/
	-rm -f $(DESTDIR)$(DATADIR)/*.old

dist: clean
	tar -czf tides-$(VERSION).tar.gz --transform 's,^,tides-$(VERSION)/,' \
	    Makefile src include data scripts
	@echo "Don't forget to sign tides-$(VERSION).tar.gz"

clean:
	$(RM) -r build tides *.tar.gz
	$(RM) $(TABLES)

debug: all

help:
	@echo 'Targets: all check install dist clean'
	@echo "Variables: PREFIX=$(PREFIX) CC=$(CC) VERSION=$(VERSION)"
	@printf '%s\n' $(foreach p,$(PORTS),"port: $(p)")

# Target-specific and pattern-specific variables
tides: LDFLAGS += -Wl,--as-needed
build/debug_%.o: CFLAGS += -O0

# Double-colon rules and static pattern rules
archive:: ; @echo first
archive:: ; @echo second
$(OBJS): build/%.o: src/%.c

# A multi-line variable
define USAGE
Usage: tides [--port NAME] [--days N]
  Prints the tide table; see 'man tides'.
endef
export USAGE

usage:
	@echo "$$USAGE"

# Functions
comma := ,
empty :=
space := $(empty) $(empty)
joined = $(subst $(space),$(comma),$(strip $(PORTS)))
first = $(firstword $(PORTS))
rev = $(if $(1),$(call rev,$(wordlist 2,$(words $(1)),$(1))) $(firstword $(1)))
$(foreach p,$(PORTS),$(eval $(p)_TABLE := data/$(p).tbl))
$(info building version $(VERSION) at $(GIT_REV))
$(warning the old syntax "is deprecated")
ifeq ($(wildcard include/config.h),)
$(error include/config.h is missing; run ./configure first)
endif

-include $(DEPS)
include config.mk
sinclude local.mk
vpath %.c src
