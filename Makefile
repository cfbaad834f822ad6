# The two commands a player or packager needs: `make run` and `make test`. Both install what is
# missing, configure and build; `run` then starts the game from its staged folder build/game/.
BUILD ?= build
JOBS  ?= $(shell nproc)
WERROR := $(if $(CI),ON,OFF)

.PHONY: all setup configure build run test bench content format

all: build

setup:
	bash scripts/setup.sh

configure: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DLAPINOR_WERROR=$(WERROR)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/game && ./lapinor

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD)/bench/lapinor_bench

# Regenerates every picture, tile, sound and text the game ships into build/game/.
content: configure
	cmake --build $(BUILD) --target content

format:
	find src tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i
