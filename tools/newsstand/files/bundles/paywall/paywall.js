// The paywall page: a login form, or word that the reader's account does not cover the article.
"use strict";

const byId = (id) => document.getElementById(id);
const say = (message) => (byId("message").textContent = message);
const sayFailure = (failure) => say(failure.reason || failure.description || "Noe gikk galt. Prøv igjen.");

function showUser(user) {
    const isLoggedIn = String(user.isLoggedIn) === "true";
    byId("login").hidden = isLoggedIn;
    byId("account").hidden = !isLoggedIn;
    byId("name").textContent = user.displayName ?? "";
}

const refreshUser = () => app.request("getUserInfo").then(showUser, sayFailure);

async function logIn(event) {
    event.preventDefault();
    const username = byId("username").value.trim();
    const password = byId("password").value;
    if (!username || !password) {
        say(username ? "Skriv inn passordet ditt." : "Skriv inn e-postadressen din.");
        byId(username ? "password" : "username").focus();
        return;
    }
    say("");
    byId("submit").disabled = true;
    try {
        showUser(await app.request("login", { username, password }));
        document.activeElement.blur();
    } catch (failure) {
        sayFailure(failure);
        byId("password").focus();
    }
    byId("password").value = "";
    byId("submit").disabled = false;
}

byId("login").onsubmit = logIn;
byId("logout").onclick = () => app.request("logout").then(showUser, sayFailure);
byId("terms").onclick = () => app.send("displayUserTerms");

// The page outlives a login or a logout that happens elsewhere in the app.
app.event.on("applicationState", ({ newState }) => newState === "active" && refreshUser());
document.addEventListener("visibilitychange", () => document.hidden || refreshUser());

addEventListener("load", () => {
    app.send("integrationLoaded");
    app.send("paywallLoaded");
    refreshUser();
});
