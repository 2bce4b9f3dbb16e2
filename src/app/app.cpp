// The application shell: main window, menu, pages and start-up.
