# Thin driver around CMake + Ninja.
BUILD_DIR ?= build

.PHONY: all build run test clean

all: build

build:
	cmake -S . -B $(BUILD_DIR) -G Ninja
	cmake --build $(BUILD_DIR)

run: build
	./$(BUILD_DIR)/kat

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j 2

clean:
	rm -rf $(BUILD_DIR)
